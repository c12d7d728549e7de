/*
 * Copies between a caller's buffer and a byte vector, cutting the transfer short when the data or
 * the capacity runs out.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>

size_t MemorySource::Read(void* buffer, size_t count)
{
    size_t n = std::min(count, bytes_.size() - pos_);
    if (n != 0)
        std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    if (n < count)
        atEnd_ = true;
    return n;
}

size_t MemorySink::Write(const void* buffer, size_t count)
{
    // With capacity 10 and 8 bytes held, a write of 5 stores 2.
    size_t room = capacity_ == kUnlimited ? count : capacity_ - std::min(capacity_, bytes_.size());
    size_t n = std::min(count, room);
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    bytes_.insert(bytes_.end(), bytes, bytes + n);
    return n;
}
