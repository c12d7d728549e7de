/* Bounds-checked little-endian access to records held whole in memory.
   A read past the end leaves zeros and sets the failed state once. */
#pragma once
#include "WinTypes.h"

#include <stddef.h>
#include <string.h>

#include <vector>

class ByteReader {
public:
    ByteReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool Failed() const { return failed_; }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return size_ - pos_; }
    /* True when `count` more bytes are there; never moves. */
    bool Has(size_t count) const { return !failed_ && count <= size_ - pos_; }

    BYTE U8()
    {
        BYTE value = 0;
        Bytes(&value, 1);
        return value;
    }
    WORD U16()
    {
        BYTE b[2] = {0, 0};
        Bytes(b, 2);
        return (WORD)(b[0] | (b[1] << 8));
    }
    short I16() { return (short)U16(); }
    DWORD U32()
    {
        BYTE b[4] = {0, 0, 0, 0};
        Bytes(b, 4);
        return (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
    }
    bool Bytes(void* out, size_t count)
    {
        if (!Has(count)) {
            failed_ = true;
            memset(out, 0, count);
            return false;
        }
        memcpy(out, data_ + pos_, count);
        pos_ += count;
        return true;
    }

private:
    const BYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    bool failed_ = false;
};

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
