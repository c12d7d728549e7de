// Little-endian fields of the stored formats, for writing them; readers take
// them from a CByteReader.
#pragma once

#include "Framework.h"

inline DWORD ReadLE32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

inline WORD ReadLE16(const BYTE* p)
{
    return WORD(p[0] | p[1] << 8);
}

inline void WriteLE32(BYTE* p, DWORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
    p[2] = BYTE(v >> 16);
    p[3] = BYTE(v >> 24);
}

inline void WriteLE16(BYTE* p, WORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}
