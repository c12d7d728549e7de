// The display order stream's fields over the one bounds-checked reader:
// besides its plain values, orders carry packed pairs (two 12-bit values in
// three bytes, the second one's low nibble sharing the middle byte), counts
// of one or two bytes, and runs of bits used where they lie. Reads past the
// end give 0 and set the failed state, which the decoder checks once after
// the fields of an order; an order is acted on only when all of it was there.
#pragma once

#include "ByteReader.h"
#include "WinTypes.h"

class COrderReader {
public:
    COrderReader(const BYTE* data, size_t size) : data_(data), in_(data, size) {}

    BYTE ReadU8() { return in_.ReadU8(); }
    signed char ReadS8() { return (signed char)in_.ReadU8(); }
    WORD ReadU16() { return in_.ReadU16(); }
    short ReadS16() { return in_.ReadS16(); }
    LONG ReadS32() { return (LONG)in_.ReadS32(); }
    // Two unsigned 12-bit values (0-4095).
    void ReadPair(int& first, int& second)
    {
        const BYTE* p = ReadBytes(3);
        if (p == nullptr) {
            first = second = 0;
            return;
        }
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
    // n bytes where they lie, or null (and failed) when fewer remain.
    const BYTE* ReadBytes(size_t n)
    {
        size_t at = in_.Position();
        return in_.Skip(n) ? data_ + at : nullptr;
    }

    bool Failed() const { return in_.Failed(); }
    size_t Position() const { return in_.Position(); }
    size_t Remaining() const { return in_.Remaining(); }
    bool AtEnd() const { return in_.Remaining() == 0; }

    static int Signed12(int v) { return (v & 0x800) ? v - 4096 : v; }

private:
    const BYTE* data_;
    CByteReader in_;
};
