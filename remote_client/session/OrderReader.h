// A bounds-checked little-endian reader over one buffer of display orders.
// Reads past the end give 0 and set the failed state, which the decoder
// checks once after the fields of an order; an order is acted on only when
// all of it was there. Coordinates travel as packed pairs: two 12-bit values
// in three bytes, the second one's low nibble sharing the middle byte.
#pragma once

#include "WinTypes.h"

#include <cstddef>

class COrderReader {
public:
    COrderReader(const BYTE* data, size_t size) : data_(data), size_(size), pos_(0), failed_(false) {}

    BYTE ReadU8() { return Take(1) ? data_[pos_ - 1] : 0; }
    signed char ReadS8() { return (signed char)ReadU8(); }
    WORD ReadU16()
    {
        if (!Take(2))
            return 0;
        const BYTE* p = data_ + pos_ - 2;
        return WORD(p[0] | p[1] << 8);
    }
    short ReadS16() { return (short)ReadU16(); }
    LONG ReadS32()
    {
        if (!Take(4))
            return 0;
        const BYTE* p = data_ + pos_ - 4;
        return LONG(DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24);
    }
    // Two unsigned 12-bit values (0-4095).
    void ReadPair(int& first, int& second)
    {
        if (!Take(3)) {
            first = second = 0;
            return;
        }
        const BYTE* p = data_ + pos_ - 3;
        first = p[0] | (p[1] & 0x0F) << 8;
        second = p[1] >> 4 | p[2] << 4;
    }
    // Two 12-bit two's complement values (-2048 to 2047).
    void ReadSignedPair(int& first, int& second)
    {
        ReadPair(first, second);
        first = Signed12(first);
        second = Signed12(second);
    }
    // A count of one byte, or two when the first has bit 7 set: (low 7 bits) x 256 + next.
    int ReadCount()
    {
        int count = ReadU8();
        if (count & 0x80)
            count = (count & 0x7F) << 8 | ReadU8();
        return count;
    }
    // n bytes in place, or null (and failed) when fewer remain.
    const BYTE* ReadBytes(size_t n)
    {
        if (!Take(n))
            return nullptr;
        return data_ + pos_ - n;
    }

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    bool AtEnd() const { return pos_ == size_; }

    static int Signed12(int v) { return (v & 0x800) ? v - 4096 : v; }

private:
    bool Take(size_t n)
    {
        if (failed_ || n > size_ - pos_) {
            failed_ = true;
            return false;
        }
        pos_ += n;
        return true;
    }

    const BYTE* data_;
    size_t size_;
    size_t pos_;
    bool failed_;
};
