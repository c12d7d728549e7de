// Writes the LZ stream of the compression stage: a flag byte reserved before
// each group of up to eight items; bit 7 tells the first item.
#pragma once

#include "CompressionFormat.h"

#include <cstring>

class LzEmitter {
public:
    LzEmitter(BYTE* out, int limit) : out_(out), limit_(limit) {}

    bool Literal(BYTE value) { return Item(false, &value, 1); }

    bool Match(int length, int field)
    {
        BYTE bytes[3] = {(BYTE)(length - kMinMatch), (BYTE)field, (BYTE)(field >> 8)};
        return Item(true, bytes, 3);
    }

    int Length() const { return length_; }

private:
    bool Item(bool isMatch, const BYTE* bytes, int count)
    {
        if (items_ == 0) {
            flagAt_ = length_++;
            out_[flagAt_] = 0;
        }
        if (length_ + count >= limit_)
            return false;
        if (isMatch)
            out_[flagAt_] |= (BYTE)(0x80 >> items_);
        std::memcpy(out_ + length_, bytes, count);
        length_ += count;
        items_ = (items_ + 1) & 7;
        return true;
    }

    BYTE* out_;
    int limit_;
    int length_ = 0;
    int flagAt_ = 0;
    int items_ = 0;
};
