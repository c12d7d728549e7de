// Small packed DIBs for the annotation tests, written field by field.
#pragma once

#include "Dib.h"
#include "StoredFormEncoder.h"

#include <cstring>
#include <string>

// A one-bit picture, colour table white then black, rows of a pattern.
inline std::string MakeDibBytes(int width = 4, int height = 2)
{
    int stride = (width + 31) / 32 * 4;
    StoredFormEncoder e;
    e.U32(40).U32(uint32_t(width)).U32(uint32_t(height)).U16(1).U16(1).U32(0);
    e.U32(uint32_t(stride * height)).U32(0).U32(0).U32(2).U32(0);
    e.U32(0x00FFFFFF).U32(0);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < stride; ++i)
            e.U8(i == 0 ? (y & 1 ? 0x50 : 0xA0) : 0);
    return e.bytes;
}

inline CDib* NewDib(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    CDib* dib = new CDib;
    dib->CreateFromHandle(h);
    GlobalFree(h);
    return dib;
}
