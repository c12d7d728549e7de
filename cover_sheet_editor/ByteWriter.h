/* Little-endian writing of the .cvr records into a growing buffer; the
   reading side is the framework's CByteReader. */
#pragma once
#include "WinTypes.h"

#include <stddef.h>
#include <string.h>

#include <vector>

class ByteWriter {
public:
    explicit ByteWriter(std::vector<BYTE>& out) : out_(out) {}

    void U8(BYTE value) { out_.push_back(value); }
    void U16(WORD value)
    {
        out_.push_back((BYTE)(value & 0xff));
        out_.push_back((BYTE)(value >> 8));
    }
    void U32(DWORD value)
    {
        U16((WORD)(value & 0xffff));
        U16((WORD)(value >> 16));
    }
    void Bytes(const void* data, size_t count)
    {
        const BYTE* bytes = (const BYTE*)data;
        out_.insert(out_.end(), bytes, bytes + count);
    }
    /* A character field of `width` bytes: the text, its NUL, then zeros. */
    void Field(const char* text, size_t width)
    {
        size_t length = strnlen(text, width - 1);
        Bytes(text, length);
        out_.insert(out_.end(), width - length, 0);
    }

private:
    std::vector<BYTE>& out_;
};
