// No test of this program may stop at a message box: from the start, the
// converter's messages go to the null device unless a test names a log.
#include "pellam.h"

namespace {

struct SilentMessages {
    SilentMessages() { SetEnvironmentVariableA(PELLAM_LOG_VARIABLE, "NUL"); }
} silentMessages;

}  // namespace
