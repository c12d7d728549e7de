// Fuzz target: whatever a hostile host sends after a valid sync reaches the
// link's frame receiver; the link must neither crash nor hand out more than
// it was given room for.
#include "LinkFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunFrameReceiverInput(data, size);
    return 0;
}
