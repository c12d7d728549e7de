// The pane's 128-byte send buffer: every input record of a session (mouse,
// keys, control and clipboard records) gathers here so that it reaches the
// link in few messages. The link takes a whole message or nothing.
#pragma once

#include "WinTypes.h"

// What the pane needs of the session's link.
class IHostLink {
public:
    virtual ~IHostLink() = default;
    // Lets the link receive and send (its status call).
    virtual void Poll() = 0;
    // Writes one message: the count when taken, 0 when not.
    virtual int Write(const BYTE* bytes, int count) = 0;
};

class CInputSendBuffer {
public:
    static constexpr int kSize = 128;

    explicit CInputSendBuffer(IHostLink* link) : link_(link), count_(0) {}

    // count 0 flushes (result 0); 128 or more goes as its own message after
    // the buffered bytes (the link's result, 0 when not taken); fewer are
    // appended (result count, or 0 when a full buffer could not be sent).
    int Send(const BYTE* bytes, int count);

    int Buffered() const { return count_; }

private:
    bool WriteBuffer();

    IHostLink* link_;
    int count_;
    BYTE buffer_[kSize];
};

// Mouse records on their way into the send buffer. A record that the full
// buffer and link cannot take waits here and goes first at the next try:
// a button press or release is never lost (the host would keep the button
// down), while a waiting move is replaced by the newer one.
class CMouseRecordQueue {
public:
    static constexpr int kRecordSize = 6;
    static constexpr int kCapacity = 32;
    enum : BYTE { kMove = 0x01 };

    explicit CMouseRecordQueue(CInputSendBuffer* buffer) : buffer_(buffer), count_(0) {}

    void Send(const BYTE record[kRecordSize]);
    // Sends what waits, as far as the buffer takes it.
    void Retry();
    int Waiting() const { return count_; }

private:
    CInputSendBuffer* buffer_;
    int count_;
    BYTE waiting_[kCapacity][kRecordSize];
};
