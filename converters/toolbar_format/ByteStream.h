// The file layer the converters stream through, as narrow interfaces so the
// conversions run over real files under Windows and over memory in tests.
#pragma once
#include <cstddef>

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `count` bytes and returns how many arrived.
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Set, as with stdio, once a read has come back short; being positioned
    // exactly at the end is not yet the end.
    virtual bool AtEnd() const = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes up to `count` bytes and returns how many were written.
    virtual size_t Write(const void* buffer, size_t count) = 0;
};
