#include "Scrambler.h"

void ScrambleBytes(const BYTE* source, BYTE* dest, int length)
{
    BYTE* out = dest ? dest : const_cast<BYTE*>(source);
    BYTE key = kScrambleSeed;
    for (int i = 0; i < length; ++i) {
        BYTE scrambled = (BYTE)(source[i] ^ key);
        out[i] = scrambled;
        key = (BYTE)(key + scrambled);
    }
}

void DescrambleBytes(const BYTE* source, BYTE* dest, int length)
{
    BYTE* out = dest ? dest : const_cast<BYTE*>(source);
    BYTE key = kScrambleSeed;
    for (int i = 0; i < length; ++i) {
        BYTE scrambled = source[i];
        out[i] = (BYTE)(scrambled ^ key);
        key = (BYTE)(key + scrambled);
    }
}
