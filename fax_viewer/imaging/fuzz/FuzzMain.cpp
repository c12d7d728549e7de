// One libFuzzer program per target; FUZZ_TARGET names it.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!RunFuzzInput(FUZZ_TARGET, data, size))
        __builtin_trap();
    return 0;
}
