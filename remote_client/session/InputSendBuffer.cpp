/*
 * Packs small input records into one buffer that goes to the link as a single message, and keeps
 * mouse records in order in front of it while buffer and link have no room.
 */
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
        // Buffered bytes go first, or this message would overtake older input.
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

void CMouseRecordQueue::Retry()
{
    int sent = 0;
    // Stops at the first refusal, so no waiting record is overtaken.
    while (sent < count_ && buffer_->Send(waiting_[sent], kRecordSize) == kRecordSize)
        ++sent;
    if (sent > 0) {
        std::memmove(waiting_, waiting_ + sent, (size_t)(count_ - sent) * kRecordSize);
        count_ -= sent;
    }
}

void CMouseRecordQueue::Send(const BYTE record[kRecordSize])
{
    Retry();
    if (count_ == 0 && buffer_->Send(record, kRecordSize) == kRecordSize)
        return;
    const bool move = record[5] == kMove;
    // Only a move at the very end is replaced; one followed by a press stays, because the press
    // belongs to that position.
    if (move && count_ > 0 && waiting_[count_ - 1][5] == kMove) {
        std::memcpy(waiting_[count_ - 1], record, kRecordSize);
        return;
    }
    if (count_ == kCapacity) {
        // Full of presses and releases the host has not taken: a move
        // goes, or else the oldest waiting move makes room.
        if (move)
            return;
        int i = 0;
        while (i < count_ && waiting_[i][5] != kMove)
            ++i;
        if (i == count_)
            return;
        // Closes the gap: with 32 waiting and i = 4, records 5 to 31 move down one place.
        std::memmove(waiting_[i], waiting_[i + 1], (size_t)(count_ - i - 1) * kRecordSize);
        --count_;
    }
    std::memcpy(waiting_[count_++], record, kRecordSize);
}
