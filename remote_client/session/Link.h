// The session's byte pipe to the host over one link-driver library: raw
// during logon (with a watch for the host's sync), then a framed
// sliding-window protocol carrying messages of up to 8192 bytes, each
// optionally compressed and scrambled. No thread and no locks: the work is
// done inside Read, Write and GetStatus, which poll the driver.
#pragma once

#include "LinkDriver.h"
#include "LinkSendSlot.h"

class CCompressor;
class CDecompressor;

// Milliseconds from a counter that wraps; differences are taken unsigned.
typedef DWORD (*LinkClock)();
DWORD SystemTickCount();

enum LinkResult {
    kLinkOk = 0,
    kLinkNotStopped = -1,
    kLinkOtherDriverLoaded = -2,
    kLinkBadDriverIndex = -3,
    kLinkLoadFailed = -4,
    kLinkEntryMissing = -5,
    kLinkNoDriver = -6,
    kLinkAlreadyOpen = -7,
    kLinkNotOpen = -8,
    kLinkStillOpen = -9,
    kLinkNoCompressor = -10,
    kLinkNoDecompressor = -11,
    kLinkBroken = -12,     // the host sent a message that cannot be decoded
    kLinkBadArgument = -13,
};

class CLink {
public:
    explicit CLink(int ringSize, const LinkDriverLoader* loader = SystemLinkDriverLoader(),
                   LinkClock clock = SystemTickCount);
    ~CLink();
    CLink(const CLink&) = delete;
    CLink& operator=(const CLink&) = delete;

    int LoadDriver(int index);
    int Open(int mode, LinkOpenBlock* block);
    int Close();
    int UnloadDriver();
    int SetOptions(int crcOn, int encryptionOn, BYTE compressionLevel);
    void Stop();
    void StartSync();
    int Read(BYTE* buffer, int maxCount);
    int Write(const BYTE* buffer, int count);
    int GetStatus(LinkStatus* status);

    // The host sent something that broke the link's state (a message that
    // does not decode); the session must end.
    bool IsBroken() const { return broken_ != 0; }
    BYTE State() const { return state_; }
    // The host's sync has arrived: writes are messages now, not raw bytes.
    bool IsFramed() const { return state_ >= kAwaitHeader; }

    static constexpr BYTE FS = 0x1C;
    static constexpr BYTE ESC = 0x1B;
    static constexpr int kMaxMessage = 8192;
    static constexpr int kMinRing = 16384;
    static constexpr int kMessageSlots = 7;
    static constexpr DWORD kSilenceMs = 5000;
    static constexpr DWORD kAckRequestMs = 1000;
    // Held ESC bytes of raw data are passed on once the line has been quiet
    // this long: a sync preamble arrives in one burst.
    static constexpr DWORD kHeldEscReleaseMs = 250;

    enum : WORD {
        kFlagResync = 0x8000,
        kFlagAckRequest = 0x4000,
        kFlagEndOfMessage = 0x2000,
        kFlagCompressed = 0x0800,
        kLengthMask = 0x07FF,
    };
    enum : BYTE {
        kPendingResync = 0x80,
        kPendingAckRequest = 0x40,
        kPendingGoBack = 0x08,
        kPendingAck = 0x04,
    };

private:
    enum : BYTE { kStopped, kRawSync, kAwaitHeader, kReadingHeader, kReadingPayload, kHunting };

    void PumpReceive();
    void PumpTransmit();
    void StartFraming();
    void RequestResync(BYTE bits);
    void ReceiveRaw(int count);
    void WatchSync(BYTE value);
    void ReleaseHeldEscapes();
    void PutIntoRing(const BYTE* data, int count);
    void HuntBytes(const BYTE* data, int count);
    void HeaderComplete();
    void ProcessFrame();
    void AcceptAcknowledgement(BYTE ack);
    void DeliverMessage(WORD flags);
    void ExpectHeader();
    void Want(BYTE* target, int count);
    void GoBack();
    bool StartNextFrame();
    void BuildHeader(LinkSendSlot* slot, int length, WORD flags);
    bool WriteCurrentFrame();
    int HeaderLength() const;
    WORD HeaderFlags() const;
    bool MessageFits(int length) const;
    void Queue(const BYTE* buffer, int count);
    void MarkBroken();
    void FrameWritten(LinkSendSlot* slot);
    void FreeDriver();
    int ReceiveWindowUnits() const;

    int driverIndex_;
    void* module_;
    void* driverHandle_;
    LinkDriverEntries entries_;
    const LinkDriverLoader* loader_;
    LinkClock clock_;
    CCompressor* compressor_;
    CDecompressor* decompressor_;
    int ringSize_;

    BYTE* rxStart_;
    BYTE* rxEnd_;
    BYTE* rxRead_;
    BYTE* rxWrite_;
    int rxCount_;
    int rxFree_;
    int assembled_;
    BYTE* readTarget_;
    int wanted_;
    int received_;       // bytes of the current header or payload already in
    BYTE* assemblyPos_;
    DWORD lastReceiveTick_;
    int escCount_;

    BYTE* txStart_;
    BYTE* txEnd_;
    BYTE* txWrite_;
    int txFree_;
    int inFlight_;
    DWORD lastSendTick_;
    int freeSlots_;
    LinkSendSlot* nextToSend_;
    LinkSendSlot* nextFree_;
    LinkSendSlot* oldestUnacked_;
    int peerWindow_;
    int blockSize_;
    BYTE blockShift_;
    LinkSendSlot slots_[kMessageSlots + 1];
    LinkSendSlot controlSlot_;

    BYTE state_;
    BYTE isOpen_;
    BYTE crcOn_;
    BYTE compressionLevel_;
    BYTE encryptionOn_;
    BYTE lastAcked_;
    BYTE lastReceived_;
    BYTE frameCounter_;
    BYTE pending_;
    BYTE receiverStalled_;
    BYTE silenceCount_;
    BYTE lastHeaderAskedAck_;
    BYTE broken_;
    BYTE huntingPreamble_;  // the hunt began at a preamble where a header starts, not at a fault
    BYTE lastCompleteSeq_;  // last data frame written whole (acks beyond it are bogus)
    BYTE txLead_[24];       // 16 bytes of sync preamble, then the header being sent
    BYTE* const txHeader_ = txLead_ + 16;
    BYTE rxHeader_[8];
    BYTE huntBuffer_[32];
    BYTE assembly_[kMaxMessage];
    BYTE scratch_[kMaxMessage];
};
