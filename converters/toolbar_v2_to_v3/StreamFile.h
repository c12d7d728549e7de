// The file library's streams as the converter's byte source and sink.
#pragma once
#include "ByteStream.h"
#include "tamsin32.h"

class StreamFileSource : public ByteSource {
public:
    explicit StreamFileSource(FLFILE* stream) : stream_(stream) {}
    // Items of one byte make the result a count of bytes, which callers compare with the length
    // they asked for.
    size_t Read(void* buffer, size_t count) override { return flread(buffer, 1, count, stream_); }
    bool AtEnd() const override { return fleof(stream_) != 0; }

private:
    // Not owned: whoever opened the stream closes it, after this object's last use.
    FLFILE* stream_;
};

class StreamFileSink : public ByteSink {
public:
    explicit StreamFileSink(FLFILE* stream) : stream_(stream) {}
    size_t Write(const void* buffer, size_t count) override { return flwrite(buffer, 1, count, stream_); }

private:
    FLFILE* stream_;
};
