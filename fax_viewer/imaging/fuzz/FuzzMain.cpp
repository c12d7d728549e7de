// One libFuzzer program per target; FUZZ_TARGET names it.
#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunFuzzInput(FUZZ_TARGET, data, size);
    return 0;
}
