// Reads the bit stream of the Huffman stage: least significant bit first
// within each byte, bytes in order.
#pragma once

#include "WinTypes.h"

class BitReader {
public:
    BitReader(const BYTE* in, int length) : in_(in), bitsLeft_(8LL * length) {}

    // -1 when the stream is exhausted.
    int Get()
    {
        if (position_ >= bitsLeft_)
            return -1;
        int bit = (in_[position_ >> 3] >> (position_ & 7)) & 1;
        ++position_;
        return bit;
    }

private:
    const BYTE* in_;
    long long bitsLeft_;
    long long position_ = 0;
};
