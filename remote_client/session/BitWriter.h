// Writes the bit stream of the Huffman stage: least significant bit first
// within each byte, bytes in order.
#pragma once

#include "WinTypes.h"

#include <algorithm>
#include <cstdint>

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
    // The `count` (at most 32) low bits of `bits`, bit 0 first; the same
    // outcome as putting them one at a time.
    bool PutBits(uint32_t bits, int count)
    {
        if (bytes_ + count / 8 + 2 >= limit_) {   // near the limit: bit by bit
            for (int i = 0; i < count; ++i)
                if (!Put((bits >> i) & 1))
                    return false;
            return true;
        }
        while (count > 0) {
            if (bitCount_ == 0)
                out_[bytes_++] = 0;
            int take = std::min(count, 8 - bitCount_);
            out_[bytes_ - 1] |= (BYTE)((bits & ((1u << take) - 1)) << bitCount_);
            bits >>= take;
            count -= take;
            bitCount_ = (bitCount_ + take) & 7;
        }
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
