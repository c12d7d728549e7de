// The host side of the framed link, written for the tests from the protocol
// rules alone and kept simple (byte vectors, no rings), so that a misreading
// shared with the client's CLink would still show. It speaks to any
// transport that reads and writes bytes without blocking.
#pragma once

#include "HostCodec.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

typedef std::vector<HostByte> Bytes;

struct HostTransport {
    std::function<int(HostByte*, int)> read;
    std::function<int(const HostByte*, int)> write;  // whole frames; returns bytes taken
};

struct HostOptions {
    bool crcOn = false;
    bool encryptionOn = false;
    int level = 0;
    int window = 64;   // units of 256 bytes advertised to the client
    bool ignoreClientWindow = false;  // a hostile host: sends whatever it has
};

class TestHost {
public:
    TestHost(HostTransport transport, std::function<uint32_t()> clock, HostOptions options);

    // Raw phase: bytes as they are, then the sync that starts framing.
    void SendRaw(const Bytes& bytes);
    void SendSync();
    void QueueMessage(const Bytes& message) { outgoing_.push_back(message); }
    // Reads and answers whatever is there, sends what the window allows.
    void Pump();
    // A frame exactly as given (header fields and payload), for hostile cases.
    void SendFrame(uint8_t seq, uint8_t ack, uint16_t lengthAndFlags, uint8_t window,
                   const Bytes& payload, bool preamble, bool validCrc = true);
    // A compressed message made of any bytes, sent in order as the next data frames.
    void SendRawMessage(const Bytes& stored, uint16_t messageFlags);

    std::vector<Bytes> received;
    int framesSent = 0;
    int framesReceived = 0;
    int resyncRequestsReceived = 0;
    int preamblesReceived = 0;
    int decodeErrors = 0;
    int goBacks = 0;
    std::vector<uint16_t> dataFrameFlags;  // length-and-flags of each data frame received
    std::vector<uint16_t> controlFrameFlags;  // ... and of each frame without payload
    int lastAckSeen = -1;  // acknowledgement field of the last frame received
    bool Idle() const { return outgoing_.empty() && current_.empty() && unacked_.empty(); }
    uint8_t LastReceived() const { return lastReceived_; }

private:
    struct SentFrame {
        uint8_t seq;
        int cost;
        uint16_t flags;
        Bytes payload;
    };

    void ReadAll();
    void Parse();
    void ProcessFrame(const HostByte* header, const HostByte* payload, int length);
    void Deliver(uint16_t flags);
    void AcceptAck(uint8_t ack);
    void SendPending();
    void WriteFrame(uint8_t seq, uint16_t lengthAndFlags, const Bytes& payload);
    bool NextFrameFromQueue(SentFrame& frame);
    int InFlight() const;

    HostTransport transport_;
    std::function<uint32_t()> clock_;
    HostOptions options_;
    HostDecoder decoder_;
    HostEncoder encoder_;

    Bytes input_;
    bool hunting_ = true;  // the client's first frame comes after its preamble
    bool preambleHunt_ = false;  // hunting since a preamble where a header starts
    uint32_t partialSince_ = 0;
    bool partialWaiting_ = false;
    Bytes assembly_;
    uint8_t lastReceived_ = 0;
    uint8_t lastSeq_ = 0;
    uint8_t lastAcked_ = 0;
    int clientWindow_ = 1024;
    bool ackNow_ = false;
    bool goBack_ = false;
    bool preambleNext_ = false;
    bool askResync_ = false;
    uint32_t resyncAskedAt_ = 0;
    uint32_t lastProgress_ = 0;

    std::deque<Bytes> outgoing_;
    Bytes current_;          // stored form of the message being cut into frames
    size_t currentOffset_ = 0;
    int currentSaved_ = 0;
    uint16_t currentFlags_ = 0;
    std::deque<SentFrame> unacked_;
};
