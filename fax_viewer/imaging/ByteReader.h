// A bounds-checked little-endian reader over a record already in memory.
// Reads past the end give 0 and set the failed state, which the caller
// checks once after the fields it needs.
#pragma once

#include "Framework.h"

class CByteReader
{
public:
    CByteReader(const BYTE* data, size_t size) : m_data(data), m_size(size), m_pos(0), m_failed(false) {}

    BYTE ReadU8() { return Take(1) ? m_data[m_pos - 1] : 0; }
    WORD ReadU16()
    {
        if (!Take(2))
            return 0;
        const BYTE* p = m_data + m_pos - 2;
        return WORD(p[0] | p[1] << 8);
    }
    DWORD ReadU32()
    {
        if (!Take(4))
            return 0;
        const BYTE* p = m_data + m_pos - 4;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
    }
    LONG ReadS32() { return LONG(ReadU32()); }
    void Skip(size_t n) { Take(n); }

    bool Failed() const { return m_failed; }
    size_t Position() const { return m_pos; }

private:
    bool Take(size_t n)
    {
        if (m_failed || n > m_size - m_pos) {
            m_failed = true;
            return false;
        }
        m_pos += n;
        return true;
    }

    const BYTE* m_data;
    size_t m_size;
    size_t m_pos;
    bool m_failed;
};
