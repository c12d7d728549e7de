// Fuzz target: one hostile compressed message, level taken from its first
// byte, through a fresh decompressor and then a second message through the
// same (now possibly confused) state. Output never exceeds 8192 bytes.
#include "Decompressor.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    CDecompressor decompressor(1 + data[0] % 3);
    std::vector<BYTE> out(kMaxMessageBytes + 64, 0xA5);
    size_t half = 1 + (size - 1) / 2;
    const BYTE* first = data + 1;
    int firstLength = (int)(half - 1);
    for (int pass = 0; pass < 2; ++pass) {
        const BYTE* in = pass == 0 ? first : data + half;
        int length = pass == 0 ? firstLength : (int)(size - half);
        int result = decompressor.Decompress(out.data(), in, length);
        if (result > kMaxMessageBytes)
            std::abort();
        for (int i = kMaxMessageBytes; i < (int)out.size(); ++i)
            if (out[i] != 0xA5)
                std::abort();
    }
    return 0;
}
