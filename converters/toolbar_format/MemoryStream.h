// Byte streams over memory, with the file layer's end-of-file rule; the sink
// can be given a capacity to stand for a full disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ByteStream.h"

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t Read(void* buffer, size_t count) override;
    bool AtEnd() const override { return atEnd_; }

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool atEnd_ = false;
};

class MemorySink : public ByteSink {
public:
    static constexpr size_t kUnlimited = (size_t)-1;
    explicit MemorySink(size_t capacity = kUnlimited) : capacity_(capacity) {}

    size_t Write(const void* buffer, size_t count) override;
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t capacity_;
};
