// Reads the bit stream of the Huffman stage: least significant bit first
// within each byte, bytes in order.
#pragma once

#include "WinTypes.h"

#include <cstdint>

class BitReader {
public:
    BitReader(const BYTE* in, int length) : in_(in), end_(in + length) {}

    // -1 when the stream is exhausted.
    int Get()
    {
        if (count_ == 0 && !Refill())
            return -1;
        int bit = int(window_ & 1);
        window_ >>= 1;
        --count_;
        return bit;
    }

private:
    // Eight bytes at a time while there are eight, then one at a time.
    bool Refill()
    {
        if (end_ - in_ >= 8) {
            window_ = 0;
            for (int i = 0; i < 8; ++i)
                window_ |= uint64_t(in_[i]) << (8 * i);
            in_ += 8;
            count_ = 64;
            return true;
        }
        if (in_ == end_)
            return false;
        window_ = *in_++;
        count_ = 8;
        return true;
    }

    const BYTE* in_;
    const BYTE* end_;
    uint64_t window_ = 0;
    int count_ = 0;
};
