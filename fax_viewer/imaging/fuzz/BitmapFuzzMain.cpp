// One libFuzzer program per bitmap target; FUZZ_TARGET names it.
#include "BitmapFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!RunBitmapFuzzInput(FUZZ_TARGET, data, size))
        __builtin_trap();
    return 0;
}
