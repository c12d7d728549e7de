// Bit streams of the Huffman stage: least significant bit first within each
// byte, bytes in order.
#pragma once

#include "WinTypes.h"

class BitWriter {
public:
    // The stream must stay shorter than `limit` bytes; a bit that would
    // make it reach the limit is refused and the writer is full.
    BitWriter(BYTE* out, int limit) : out_(out), limit_(limit) {}

    bool Put(unsigned bit)
    {
        if (bitCount_ == 0) {
            if (bytes_ + 1 >= limit_) {
                full_ = true;
                return false;
            }
            out_[bytes_++] = 0;
        }
        out_[bytes_ - 1] |= (BYTE)(bit << bitCount_);
        bitCount_ = (bitCount_ + 1) & 7;
        return true;
    }
    bool Full() const { return full_; }
    int Bytes() const { return bytes_; }

private:
    BYTE* out_;
    int limit_;
    int bytes_ = 0;
    int bitCount_ = 0;
    bool full_ = false;
};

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
