// Fuzz target: hostile compressed messages through one decompressor, whose
// state may be confused by the first; output never exceeds 8192 bytes.
#include "LinkFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RunDecompressInput(data, size);
    return 0;
}
