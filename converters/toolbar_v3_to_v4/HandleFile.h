// Files of the file library, by handle, as the converter's source and sink.
#pragma once
#include "ByteStream.h"
#include "tamsin32.h"

// The file library's flag for files read or written front to back.
constexpr DWORD kSequentialFile = 0x08000000;

class HandleFileSource : public ByteSource {
public:
    explicit HandleFileSource(HANDLE file) : file_(file) {}
    size_t Read(void* buffer, size_t count) override
    {
        size_t n = ReadFile32(file_, buffer, (UINT)count);
        if (n < count)
            atEnd_ = true;
        return n;
    }
    bool AtEnd() const override { return atEnd_; }

private:
    HANDLE file_;
    bool atEnd_ = false;
};

class HandleFileSink : public ByteSink {
public:
    explicit HandleFileSink(HANDLE file) : file_(file) {}
    size_t Write(const void* buffer, size_t count) override { return WriteFile32(file_, buffer, (UINT)count); }

private:
    HANDLE file_;
};
