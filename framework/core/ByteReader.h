// The one bounds-checked little-endian reader for data that comes from
// outside (files, resources of other modules, the link). Decode in two steps:
// get the whole record into memory, then take its fields from a CByteReader.
// A read past the end gives zeros, moves nothing and sets the failed state,
// which stays set; the caller checks Failed() once after the fields it needs.
// Only standard headers, so that format code of either naming style can use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class CByteReader
{
public:
    CByteReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    uint8_t ReadU8()
    {
        uint8_t b = 0;
        Take(&b, 1);
        return b;
    }
    uint16_t ReadU16()
    {
        uint8_t b[2] = {};
        Take(b, 2);
        return uint16_t(b[0] | b[1] << 8);
    }
    uint32_t ReadU32()
    {
        uint8_t b[4] = {};
        Take(b, 4);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int16_t ReadS16() { return int16_t(ReadU16()); }
    int32_t ReadS32() { return int32_t(ReadU32()); }
    // Copies n bytes out, or fills them with zeros and fails.
    bool ReadBytes(void* out, size_t n) { return Take(out, n); }
    bool Skip(size_t n) { return Take(nullptr, n); }

    // True when n more bytes are there; never moves and never fails.
    bool Has(size_t n) const { return !m_failed && n <= m_size - m_pos; }
    bool Failed() const { return m_failed; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_size - m_pos; }

private:
    bool Take(void* out, size_t n)
    {
        if (!Has(n)) {
            m_failed = true;
            if (out != nullptr && n != 0)
                std::memset(out, 0, n);
            return false;
        }
        if (out != nullptr && n != 0)
            std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
        return true;
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_failed = false;
};
