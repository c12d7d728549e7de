// Bounds-checked little-endian access to on-disk records. A reader that runs
// past its end fails once and stays failed; nothing is read beyond the data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t ReadU8() { uint8_t v = 0; Take(&v, 1); return v; }
    uint16_t ReadU16()
    {
        uint8_t b[2] = {};
        Take(b, 2);
        return (uint16_t)(b[0] | b[1] << 8);
    }
    int16_t ReadI16() { return (int16_t)ReadU16(); }
    uint32_t ReadU32()
    {
        uint8_t b[4] = {};
        Take(b, 4);
        return (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    }
    void ReadBytes(uint8_t* out, size_t n) { Take(out, n); }

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }

private:
    void Take(uint8_t* out, size_t n)
    {
        if (failed_ || n > size_ - pos_) {
            failed_ = true;
            std::memset(out, 0, n);
            return;
        }
        if (n != 0)
            std::memcpy(out, data_ + pos_, n);
        pos_ += n;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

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
