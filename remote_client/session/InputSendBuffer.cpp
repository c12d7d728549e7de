#include "InputSendBuffer.h"

#include <cstring>

bool CInputSendBuffer::WriteBuffer()
{
    if (count_ == 0)
        return true;
    if (link_ == nullptr || link_->Write(buffer_, count_) == 0)
        return false;
    count_ = 0;
    return true;
}

int CInputSendBuffer::Send(const BYTE* bytes, int count)
{
    if (count <= 0) {
        if (link_ != nullptr)
            link_->Poll();
        WriteBuffer();
        return 0;
    }
    if (count >= kSize) {
        if (!WriteBuffer())
            return 0;
        return link_ == nullptr ? 0 : link_->Write(bytes, count);
    }
    if (count_ + count > kSize && !WriteBuffer())
        return 0;
    std::memcpy(buffer_ + count_, bytes, (size_t)count);
    count_ += count;
    return count;
}
