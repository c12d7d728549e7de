// Little-endian writing of the toolbar file's fixed-size records; the
// reading side is the framework's CByteReader.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Writes into a fixed-size record buffer; the caller sizes the buffer to the
// record, so running past it is a programming error caught by Failed().
class ByteWriter {
public:
    ByteWriter(uint8_t* data, size_t size) : data_(data), size_(size) {}

    void WriteU8(uint8_t v) { Put(&v, 1); }
    void WriteU16(uint16_t v)
    {
        const uint8_t b[2] = {(uint8_t)v, (uint8_t)(v >> 8)};
        Put(b, 2);
    }
    void WriteI16(int16_t v) { WriteU16((uint16_t)v); }
    void WriteU32(uint32_t v)
    {
        const uint8_t b[4] = {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24)};
        Put(b, 4);
    }
    void WriteBytes(const uint8_t* in, size_t n) { Put(in, n); }

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }

private:
    void Put(const uint8_t* in, size_t n)
    {
        if (failed_ || n > size_ - pos_) {
            failed_ = true;
            return;
        }
        if (n != 0)
            std::memcpy(data_ + pos_, in, n);
        pos_ += n;
    }

    uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};
