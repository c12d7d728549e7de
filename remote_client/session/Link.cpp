/*
 * Carries messages over a loadable driver, first as raw bytes, then as numbered, acknowledged
 * frames once the host's sync is seen. Write compresses and scrambles a message as the options say
 * and puts it into the send ring, from which it leaves in blocks of up to 1024 bytes. Arriving
 * frames are checked, gathered in assembly_, decoded and put into the receive ring that Read
 * empties. Read, Write and GetStatus pump both directions, so timers and acknowledgements advance
 * only with such calls. Use runs LoadDriver, Open, SetOptions while stopped, then StartSync.
 */
#include "Link.h"

#include "Compressor.h"
#include "ByteReader.h"
#include "Crc16.h"
#include "Decompressor.h"
#include "Scrambler.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace {

// Block size and shift belong together (1 << 10 is 1024); Queue rounds a message up to frames with
// the shift.
constexpr int kBlockSize = 1024;
constexpr BYTE kBlockShift = 10;
constexpr int kHeaderBytes = 8;
constexpr int kSyncEscapes = 10;
constexpr int kResyncReadBytes = kSyncEscapes + kHeaderBytes;  // 10 ESC, FS, 7 header bytes
// These limits bound one pump even when the driver always has more to give or take.
constexpr int kReadsPerPump = 64;
constexpr int kWritesPerPump = 64;

// Copies into a ring at `write`, wrapping at its end; returns the new write
// position. The caller has made sure the bytes fit.
BYTE* CopyIntoRing(BYTE* write, BYTE* start, BYTE* end, const BYTE* data, int count)
{
    // With 10 bytes left before the end, 25 bytes split into 10 and 15 and the new position is
    // start + 15. A copy that ends exactly at the end returns start, so the position never rests
    // on `end`.
    int first = std::min(count, (int)(end - write));
    std::memcpy(write, data, first);
    std::memcpy(start, data + first, count - first);
    write += first;
    return write == end ? start + (count - first) : write;
}

} // namespace

// Only differences of ticks are meaningful: the value wraps, and unsigned subtraction still gives
// the right interval across the wrap.
DWORD SystemTickCount()
{
#ifdef _WIN32
    return GetTickCount();
#else
    using namespace std::chrono;
    return (DWORD)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
#endif
}

CLink::CLink(int ringSize, const LinkDriverLoader* loader, LinkClock clock)
    : driverIndex_(-1), module_(nullptr), driverHandle_(nullptr), entries_(), loader_(loader),
      clock_(clock), compressor_(nullptr), decompressor_(nullptr),
      ringSize_(std::max(ringSize, kMinRing))
{
    rxStart_ = new BYTE[ringSize_];
    rxEnd_ = rxStart_ + ringSize_;
    rxRead_ = rxWrite_ = rxStart_;
    rxCount_ = 0;
    rxFree_ = ringSize_;
    assembled_ = 0;
    readTarget_ = rxStart_;
    wanted_ = 0;
    received_ = 0;
    assemblyPos_ = assembly_;
    lastReceiveTick_ = lastSendTick_ = clock_();
    escCount_ = 0;
    txStart_ = new BYTE[ringSize_];
    txEnd_ = txStart_ + ringSize_;
    txWrite_ = txStart_;
    txFree_ = ringSize_;
    inFlight_ = 0;
    freeSlots_ = kMessageSlots;
    std::memset(slots_, 0, sizeof slots_);
    // One slot more than can be filled, linked in a circle: even with all message slots in use
    // nextFree_ stays off oldestUnacked_, so equal pointers mean empty.
    for (int i = 0; i <= kMessageSlots; ++i)
        slots_[i].next = &slots_[(i + 1) % (kMessageSlots + 1)];
    std::memset(&controlSlot_, 0, sizeof controlSlot_);
    nextToSend_ = nextFree_ = oldestUnacked_ = &slots_[0];
    peerWindow_ = kBlockSize;
    blockSize_ = kBlockSize;
    blockShift_ = kBlockShift;
    state_ = kStopped;
    isOpen_ = crcOn_ = compressionLevel_ = encryptionOn_ = 0;
    lastAcked_ = lastReceived_ = frameCounter_ = lastCompleteSeq_ = 0;
    pending_ = receiverStalled_ = silenceCount_ = lastHeaderAskedAck_ = broken_ = huntingPreamble_ = 0;
    std::memset(txLead_, ESC, 16);
    std::memset(txHeader_, 0, kHeaderBytes);
    std::memset(rxHeader_, 0, sizeof rxHeader_);
}

CLink::~CLink()
{
    delete compressor_;
    delete decompressor_;
    if (module_)
        FreeDriver();
    delete[] rxStart_;
    delete[] txStart_;
}

// --- driver ------------------------------------------------------------------

int CLink::LoadDriver(int index)
{
    // The unsigned comparison also turns away negative indexes.
    if ((unsigned)index >= (unsigned)kLinkDriverCount)
        return kLinkBadDriverIndex;
    if (driverIndex_ == index)
        return kLinkOk;
    if (driverIndex_ != -1)
        return kLinkOtherDriverLoaded;
    module_ = loader_->load(kLinkDriverFileNames[index]);
    if (!module_)
        return kLinkLoadFailed;
    void* entry[kLinkDriverOrdinals];
    for (int ordinal = 1; ordinal <= kLinkDriverOrdinals; ++ordinal) {
        // Every entry is resolved before the first is called, and a gap gives the module back, so
        // a later LoadDriver starts afresh.
        entry[ordinal - 1] = loader_->entry(module_, ordinal);
        if (!entry[ordinal - 1]) {
            loader_->release(module_);
            module_ = nullptr;
            return kLinkEntryMissing;
        }
    }
    entries_.create = (LinkCreateProc)entry[0];
    entries_.destroy = (LinkDestroyProc)entry[1];
    entries_.open = (LinkOpenProc)entry[2];
    entries_.close = (LinkCloseProc)entry[3];
    entries_.read = (LinkReadProc)entry[4];
    entries_.write = (LinkWriteProc)entry[5];
    entries_.status = (LinkStatusProc)entry[6];
    entries_.reset = (LinkResetProc)entry[7];
    entries_.reserved = (LinkReservedProc)entry[8];
    driverHandle_ = entries_.create();
    if (!driverHandle_) {
        // Fetched before the release, which may change the last error.
        DWORD error = loader_->lastError();
        loader_->release(module_);
        module_ = nullptr;
        return error ? (int)error : -1;
    }
    driverIndex_ = index;
    return kLinkOk;
}

int CLink::Open(int mode, LinkOpenBlock* block)
{
    if (!module_ || !driverHandle_)
        return kLinkNoDriver;
    if (isOpen_)
        return kLinkAlreadyOpen;
    if (entries_.open(driverHandle_, mode, block) == 0)
        return kLinkNotOpen;
    isOpen_ = 1;
    return kLinkOk;
}

int CLink::Close()
{
    if (!isOpen_)
        return kLinkNotOpen;
    // compressionLevel_ stays set, which is why Queue and DeliverMessage test the pointers as
    // well; SetOptions builds new coders.
    delete compressor_;
    delete decompressor_;
    compressor_ = nullptr;
    decompressor_ = nullptr;
    isOpen_ = 0;
    return entries_.close(driverHandle_);
}

void CLink::FreeDriver()
{
    if (driverHandle_)
        entries_.destroy(driverHandle_);
    driverHandle_ = nullptr;
    loader_->release(module_);
    module_ = nullptr;
    driverIndex_ = -1;
}

int CLink::UnloadDriver()
{
    if (isOpen_)
        return kLinkStillOpen;
    if (!module_)
        return kLinkNoDriver;
    FreeDriver();
    return kLinkOk;
}

int CLink::SetOptions(int crcOn, int encryptionOn, BYTE compressionLevel)
{
    // Frames under way depend on these options for their check word and decoding, so they may
    // change only while stopped.
    if (state_ != kStopped)
        return kLinkNotStopped;
    crcOn_ = crcOn ? 1 : 0;
    encryptionOn_ = encryptionOn ? 1 : 0;
    delete compressor_;
    delete decompressor_;
    compressor_ = nullptr;
    decompressor_ = nullptr;
    compressionLevel_ = compressionLevel & (kStageLz | kStageHuffman);
    if (!compressionLevel_)
        return kLinkOk;
    compressor_ = new (std::nothrow) CCompressor(kMaxMessage, compressionLevel_);
    if (!compressor_) {
        compressionLevel_ = 0;
        return kLinkNoCompressor;
    }
    decompressor_ = new (std::nothrow) CDecompressor(compressionLevel_);
    if (!decompressor_) {
        delete compressor_;
        compressor_ = nullptr;
        compressionLevel_ = 0;
        return kLinkNoDecompressor;
    }
    return kLinkOk;
}

void CLink::Stop() { state_ = kStopped; }

void CLink::StartSync()
{
    if (state_ == kStopped) {
        state_ = kRawSync;
        escCount_ = 0;
    }
}

void CLink::MarkBroken() { broken_ = 1; }

// --- receiver ----------------------------------------------------------------

void CLink::Want(BYTE* target, int count)
{
    readTarget_ = target;
    wanted_ = count;
}

void CLink::PutIntoRing(const BYTE* data, int count)
{
    rxWrite_ = CopyIntoRing(rxWrite_, rxStart_, rxEnd_, data, count);
    rxCount_ += count;
    rxFree_ -= count;
}

void CLink::ReleaseHeldEscapes()
{
    static const BYTE kEscape = ESC;
    // Held ESC bytes turned out to be data and go to the reader in front of the byte that ended
    // the run. What the ring cannot take is dropped; PumpReceive stops reading early enough to
    // leave room for the run.
    for (; escCount_ > 0 && rxFree_ > 0; --escCount_)
        PutIntoRing(&kEscape, 1);
    escCount_ = 0;
}

void CLink::WatchSync(BYTE value)
{
    if (value == ESC) {
        ++escCount_;
        // A run longer than the ring can take is data, not a sync.
        if (escCount_ >= rxFree_ - 1)
            ReleaseHeldEscapes();
        return;
    }
    if (value == FS && escCount_ >= kSyncEscapes) {
        // StartFraming goes first, because it ends in RequestResync, which sets the hunting state
        // and its own read target; the lines after it replace both. The FS just read is header
        // byte 0, so seven bytes remain.
        StartFraming();
        rxHeader_[0] = FS;
        received_ = 1;
        Want(rxHeader_ + 1, kHeaderBytes - 1);
        state_ = kReadingHeader;
        return;
    }
    ReleaseHeldEscapes();
    if (rxFree_ > 0)
        PutIntoRing(&value, 1);
}

// Gives up the frame being read and looks for the next preamble. Frames already accepted into
// assembly_ stay, since the host resends only from the first one not acknowledged.
void CLink::RequestResync(BYTE bits)
{
    pending_ |= bits;
    state_ = kHunting;
    huntingPreamble_ = 0;
    escCount_ = 0;
    Want(huntBuffer_, kResyncReadBytes);
}

void CLink::ExpectHeader()
{
    received_ = 0;
    Want(rxHeader_, kHeaderBytes);
    state_ = kAwaitHeader;
}

// A word of the received frame header: the length and flags at 3, the check
// word at 6 (behind the separator, sequence and acknowledgement bytes).
static WORD HeaderWord(const BYTE (&header)[8], size_t offset)
{
    CByteReader in(header, sizeof header);
    in.Skip(offset);
    return in.ReadU16();
}

int CLink::HeaderLength() const { return HeaderWord(rxHeader_, 3) & kLengthMask; }

WORD CLink::HeaderFlags() const
{
    // Length and flags share one word, so a length must fit kLengthMask and no flag may lie inside
    // it.
    return (WORD)(HeaderWord(rxHeader_, 3) & ~kLengthMask);
}

void CLink::HuntBytes(const BYTE* data, int count)
{
    for (int i = 0; i < count; ++i) {
        BYTE value = data[i];
        if (value == FS && escCount_ >= kSyncEscapes) {
            int headerBytes = std::min(count - i, kHeaderBytes);
            // The bytes may already lie in rxHeader_, when the caller was waiting for a header, so
            // the ranges can overlap.
            std::memmove(rxHeader_, data + i, headerBytes);
            escCount_ = 0;
            huntingPreamble_ = 0;
            received_ = headerBytes;
            state_ = kReadingHeader;
            if (received_ == kHeaderBytes)
                HeaderComplete();
            else
                Want(rxHeader_ + received_, kHeaderBytes - received_);
            return;
        }
        if (value == ESC) {
            // Capped, so that a long run of ESC cannot push the next read size below one header.
            escCount_ = std::min(escCount_ + 1, kSyncEscapes);
        } else {
            // A preamble is nothing but ESC up to its FS: anything else
            // lost the frame behind it.
            if (huntingPreamble_)
                pending_ |= kPendingResync;
            huntingPreamble_ = 0;
            escCount_ = 0;
        }
    }
    // Asks for no more than the shortest way to the end of a header, so payload is never
    // swallowed. After 8 of 16 preamble bytes it wants 10: eight ESC, FS and the sequence byte;
    // the remaining six header bytes are then read into rxHeader_.
    Want(huntBuffer_, kHeaderBytes + (kSyncEscapes - escCount_));
}

void CLink::HeaderComplete()
{
    int length = HeaderLength();
    if (length == 0) {
        ProcessFrame();
        return;
    }
    // The length comes from the other side and is checked before a payload byte is read, which
    // keeps the payload inside assembly_.
    if (length > kBlockSize || assembled_ + length > kMaxMessage) {
        RequestResync(kPendingResync);
        return;
    }
    // The payload lands behind the accepted frames, but assembled_ grows only in ProcessFrame; a
    // rejected payload is simply overwritten by the next one.
    assemblyPos_ = assembly_ + assembled_;
    received_ = 0;
    Want(assemblyPos_, length);
    state_ = kReadingPayload;
}

// Acknowledgements come from the host: only frames that were written whole
// and are still unacknowledged can be acknowledged; anything else is ignored.
void CLink::AcceptAcknowledgement(BYTE ack)
{
    // Sequence numbers wrap at 256, so distances are taken as bytes: from 254 to 1 is 3.
    BYTE advance = (BYTE)(ack - lastAcked_);
    BYTE outstanding = (BYTE)(lastCompleteSeq_ - lastAcked_);
    if (advance == 0 || advance > outstanding)
        return;
    while (lastAcked_ != ack) {
        ++lastAcked_;
        LinkSendSlot* slot = oldestUnacked_;
        int freed;
        // One pass per frame. A message of 3000 bytes stored as 2000 frees 1024, then 976 plus the
        // 1000 saved, which together match the 3000 that Queue took from txFree_. The last frame
        // also gives back the slot.
        if (slot->unacked > kBlockSize) {
            slot->unacked -= kBlockSize;
            freed = kBlockSize;
        } else {
            freed = slot->unacked + slot->saved;
            slot->unacked = 0;
            oldestUnacked_ = slot->next;
            ++freeSlots_;
        }
        inFlight_ = std::max(0, inFlight_ - freed);
        txFree_ += freed;
    }
}

// A complete message is accepted only when its bytes as sent fit the receive
// ring; otherwise its last frame stays unacknowledged and the host sends it
// again. A compressed message's own length is known only once decoded: a
// host that keeps to the advertised window always leaves room for it, so one
// that does not fit then breaks the link (the decoder state has moved on).
bool CLink::MessageFits(int length) const { return assembled_ + length <= rxFree_; }

void CLink::DeliverMessage(WORD flags)
{
    BYTE* message = assembly_;
    int length = assembled_;
    // Undoes the sender's steps in reverse: Queue compresses first and scrambles last.
    if (encryptionOn_)
        DescrambleBytes(message, nullptr, length);
    if (flags & kFlagCompressed) {
        int decoded = decompressor_ ? decompressor_->Decompress(scratch_, message, length)
                                    : CDecompressor::kDecompressError;
        if (decoded < 0 || decoded > rxFree_) {
            MarkBroken();
            return;
        }
        message = scratch_;
        length = decoded;
    } else if (compressionLevel_ && length > kNeverCompressedBytes && decompressor_) {
        // A message long enough for compression that still came plain starts the decoder over;
        // shorter ones leave its history and model alone.
        decompressor_->ResetHistory();
        decompressor_->ResetModel();
    }
    PutIntoRing(message, length);
    assembled_ = 0;
    assemblyPos_ = assembly_;
    // Less than a block is free, so the window sent to the host is nearly shut. The flag makes
    // Read announce the room once there is enough again.
    if (rxFree_ - assembled_ < kBlockSize)
        receiverStalled_ = 1;
}

void CLink::ProcessFrame()
{
    const int length = HeaderLength();
    const WORD flags = HeaderFlags();
    if (crcOn_) {
        // Covers sequence, acknowledgement, length with flags and window, then the payload; FS and
        // the check word stay outside. A mismatch leaves before any field, even the
        // acknowledgement, is used.
        WORD crc = Crc16Update(rxHeader_ + 1, 5, 0);
        if (length)
            crc = Crc16Update(assemblyPos_, length, crc);
        if (crc != HeaderWord(rxHeader_, 6)) {
            RequestResync(kPendingResync);
            return;
        }
    }
    AcceptAcknowledgement(rxHeader_[2]);
    bool goBack = (flags & kFlagResync) != 0;
    // The first good frame after a silence: what was in flight may be lost, so it is sent again.
    if (silenceCount_) {
        silenceCount_ = 0;
        if (inFlight_)
            goBack = true;
    }
    if (goBack)
        pending_ |= kPendingGoBack;
    if (flags & kFlagAckRequest)
        pending_ |= kPendingAck;
    peerWindow_ = rxHeader_[5] * 256;

    // The cast matters, since 255 + 1 must compare as 0. A repeated or skipped frame is passed
    // over here, though its acknowledgement and window above have counted.
    if (length && rxHeader_[1] == (BYTE)(lastReceived_ + 1)) {
        const bool endOfMessage = (flags & kFlagEndOfMessage) != 0;
        if (!endOfMessage || MessageFits(length)) {
            ++lastReceived_;
            assembled_ += length;
            assemblyPos_ += length;
            if (endOfMessage)
                DeliverMessage(flags);
        }
    }
    ExpectHeader();
}

void CLink::ReceiveRaw(int count)
{
    rxWrite_ += count;
    rxCount_ += count;
    rxFree_ -= count;
    if (rxWrite_ == rxEnd_)
        rxWrite_ = rxStart_;
}

void CLink::PumpReceive()
{
    if (!isOpen_ || broken_)
        return;
    for (int reads = 0; reads < kReadsPerPump; ++reads) {
        if (state_ == kStopped || state_ == kRawSync) {
            // Room for the held ESC run and the byte after it.
            if (rxFree_ <= (state_ == kRawSync ? escCount_ : 0))
                return;
            BYTE value = 0;
            // During the sync bytes are read singly, so reading stops exactly behind the FS and
            // the header bytes stay in the driver for the framed path.
            BYTE* target = state_ == kRawSync ? &value : rxWrite_;
            int want = state_ == kRawSync ? 1 : std::min(rxFree_, (int)(rxEnd_ - rxWrite_));
            int count = entries_.read(driverHandle_, target, want);
            DWORD now = clock_();
            if (count <= 0) {
                // A held run with nothing behind it is passed on after this time, so a reader of
                // raw data does not wait for it forever.
                if (state_ == kRawSync && escCount_ > 0 && now - lastReceiveTick_ >= kHeldEscReleaseMs)
                    ReleaseHeldEscapes();
                return;
            }
            lastReceiveTick_ = now;
            if (state_ == kStopped) {
                ReceiveRaw(count);
                // Back at the start means the read filled the ring up to its end; there may be
                // more for the part before the reader.
                if (rxWrite_ != rxStart_)
                    return;
            } else {
                WatchSync(value);
            }
            continue;
        }

        int count = entries_.read(driverHandle_, readTarget_, wanted_);
        DWORD now = clock_();
        if (count <= 0) {
            // A frame has begun and then stalled. Setting the tick anew spaces the requests
            // kSilenceMs apart instead of making one at each pump.
            if (state_ >= kReadingHeader && now - lastReceiveTick_ >= kSilenceMs) {
                lastReceiveTick_ = now;
                RequestResync(kPendingResync);
            }
            return;
        }
        lastReceiveTick_ = now;
        switch (state_) {
        case kAwaitHeader:
            if (rxHeader_[0] != FS) {
                // A preamble where a header starts is the peer going back or
                // asking us to: find the frame behind it. Taking it for a
                // fault would answer every resync with another, for ever.
                huntingPreamble_ = rxHeader_[0] == ESC;
                if (!huntingPreamble_)
                    pending_ |= kPendingResync;
                state_ = kHunting;
                escCount_ = 0;
                HuntBytes(rxHeader_, count);
                break;
            }
            state_ = kReadingHeader;
            [[fallthrough]];
        case kReadingHeader:
            received_ += count;
            if (received_ < kHeaderBytes)
                Want(rxHeader_ + received_, kHeaderBytes - received_);
            else
                HeaderComplete();
            break;
        case kReadingPayload:
            received_ += count;
            if (received_ < HeaderLength())
                Want(assemblyPos_ + received_, HeaderLength() - received_);
            else
                ProcessFrame();
            break;
        case kHunting:
            HuntBytes(huntBuffer_, count);
            break;
        }
        if (broken_)
            return;
    }
}

void CLink::StartFraming()
{
    // Makes our first frame carry a preamble, by which the host can find it. The receive ring is
    // left alone, so raw bytes from before the sync can still be read.
    pending_ = kPendingGoBack;
    lastReceiveTick_ = lastSendTick_ = clock_();
    assemblyPos_ = assembly_;
    peerWindow_ = kBlockSize;
    for (LinkSendSlot& slot : slots_) {
        // The circle of slots must survive the clearing.
        LinkSendSlot* next = slot.next;
        std::memset(&slot, 0, sizeof slot);
        slot.next = next;
    }
    nextToSend_ = nextFree_ = oldestUnacked_ = &slots_[0];
    freeSlots_ = kMessageSlots;
    txWrite_ = txStart_;
    txFree_ = ringSize_;
    RequestResync(0);
    lastAcked_ = lastReceived_ = frameCounter_ = lastCompleteSeq_ = 0;
    inFlight_ = assembled_ = 0;
    silenceCount_ = receiverStalled_ = lastHeaderAskedAck_ = 0;
}

// --- transmitter -------------------------------------------------------------

int CLink::ReceiveWindowUnits() const
{
    // Rounded down to 256-byte units and capped at 255 to fit one byte; bytes gathered for an
    // unfinished message count as used. With 5000 free and 904 gathered this is 16.
    return std::min(255, std::max(0, (rxFree_ - assembled_) / 256));
}

void CLink::GoBack()
{
    entries_.reset(driverHandle_);
    // Resent frames get the same numbers as before, so the host takes the one it is missing and
    // passes over those it has.
    frameCounter_ = lastAcked_;
    lastCompleteSeq_ = lastAcked_;
    nextToSend_ = oldestUnacked_;
    inFlight_ = 0;
    for (LinkSendSlot* slot = oldestUnacked_; slot != nextFree_; slot = slot->next) {
        slot->sendState = 0;
        slot->left = slot->unacked;
        // Acknowledgements cover whole frames, so this is a frame boundary: of 2500 stored bytes
        // with 1476 unacknowledged, sending resumes at offset 1024.
        slot->sendPosition = slot->start + (slot->stored - slot->unacked);
        if (slot->sendPosition >= txEnd_)
            slot->sendPosition -= ringSize_;
    }
}

void CLink::BuildHeader(LinkSendSlot* slot, int length, WORD flags)
{
    if (pending_ & kPendingResync)
        flags |= kFlagResync;
    if (pending_ & kPendingAckRequest)
        flags |= kFlagAckRequest;
    const bool preamble = (pending_ & (kPendingResync | kPendingGoBack)) != 0;
    // Every header carries lastReceived_ and the window, so whichever frame goes next settles all
    // that was pending, a plain acknowledgement included.
    pending_ = 0;
    WORD lengthAndFlags = (WORD)(length | flags);
    txHeader_[0] = FS;
    txHeader_[1] = frameCounter_;
    txHeader_[2] = lastReceived_;
    txHeader_[3] = (BYTE)lengthAndFlags;
    txHeader_[4] = (BYTE)(lengthAndFlags >> 8);
    txHeader_[5] = (BYTE)ReceiveWindowUnits();
    WORD crc = 0;
    if (crcOn_) {
        crc = Crc16Update(txHeader_ + 1, 5, 0);
        // The payload may wrap in the ring; both parts are summed in sending order, because the
        // receiver sums it in one run.
        if (slot->firstLength && length)
            crc = Crc16Update(slot->sendPosition, slot->firstLength, crc);
        if (slot->secondLength && length)
            crc = Crc16Update(txStart_, slot->secondLength, crc);
    }
    txHeader_[6] = (BYTE)crc;
    txHeader_[7] = (BYTE)(crc >> 8);
    lastHeaderAskedAck_ = (flags & kFlagAckRequest) ? 1 : 0;
    // The 24 bytes are the 16 ESC of txLead_ and the 8 header bytes, sent as one piece, so
    // txHeader_ must directly follow txLead_ in memory.
    slot->piece = preamble ? txLead_ : txHeader_;
    slot->pieceLength = preamble ? 24 : kHeaderBytes;
    slot->writeFlag = kLinkWriteHeader;
    // The state counts down as the frame goes out: 3 header, 2 payload up to the ring's end, 1
    // payload from the ring's start, 0 done.
    slot->sendState = 3;
}

// Starts the next frame: a data frame if the window allows, else a
// header-only frame when one is due. False when nothing is to be sent.
bool CLink::StartNextFrame()
{
    LinkSendSlot* slot = nextToSend_;
    if (slot != nextFree_) {
        int length = blockSize_;
        WORD flags = slot->messageFlags;
        int cost = blockSize_;
        if (slot->left <= blockSize_) {
            flags |= kFlagEndOfMessage | kFlagAckRequest;
            length = slot->left;
            // The window stands for room in the host's ring, which takes the decoded message, so
            // the last frame also pays for the bytes compression saved.
            cost = length + slot->saved;
        }
        if (inFlight_ + cost <= peerWindow_) {
            inFlight_ += cost;
            ++frameCounter_;
            // Asks before the window closes: with 8192 allowed and 6145 in flight, 2047 remain,
            // less than two blocks.
            if ((peerWindow_ - inFlight_) / 2 < blockSize_)
                flags |= kFlagAckRequest;
            slot->firstLength = std::min(length, (int)(txEnd_ - slot->sendPosition));
            slot->secondLength = length - slot->firstLength;
            BuildHeader(slot, length, flags);
            return true;
        }
    }
    if (pending_ == 0) {
        if (inFlight_ == 0)
            return false;
        DWORD now = clock_();
        DWORD sinceSend = now - lastSendTick_;
        if (sinceSend > kSilenceMs) {
            // Nothing sent and nothing heard for kSilenceMs with bytes in flight: ProcessFrame
            // takes the count as its sign to go back. Before that time a request already made is
            // not repeated.
            if (now - lastReceiveTick_ > kSilenceMs)
                ++silenceCount_;
        } else if (sinceSend > kAckRequestMs) {
            if (lastHeaderAskedAck_)
                return false;
        } else {
            return false;
        }
        // Only this timer asks the host for an acknowledgement; a frame that
        // merely acknowledges never asks back, so an idle link goes quiet.
        pending_ |= kPendingAckRequest;
    }
    // The control slot steps in front of the queue and remembers whom it displaced;
    // WriteCurrentFrame puts that slot back.
    controlSlot_.next = nextToSend_;
    controlSlot_.firstLength = controlSlot_.secondLength = 0;
    nextToSend_ = &controlSlot_;
    BuildHeader(&controlSlot_, 0, 0);
    return true;
}

void CLink::FrameWritten(LinkSendSlot* slot)
{
    slot->sendState = 0;
    // Only now may the host acknowledge this number; AcceptAcknowledgement ignores one for a frame
    // not yet written whole.
    lastCompleteSeq_ = frameCounter_;
    slot->left -= blockSize_;
    if (slot->left <= 0) {
        nextToSend_ = slot->next;
    } else {
        slot->sendPosition += blockSize_;
        if (slot->sendPosition >= txEnd_)
            slot->sendPosition -= ringSize_;
    }
}

// Writes what the driver takes of the current frame; true when it is done.
bool CLink::WriteCurrentFrame()
{
    LinkSendSlot* slot = nextToSend_;
    for (;;) {
        if (slot->pieceLength > 0) {
            // The driver may take part of a piece or nothing. Position and rest stay in the slot,
            // so the next pump continues at the same byte.
            int count = entries_.write(driverHandle_, slot->piece, slot->pieceLength, slot->writeFlag);
            if (count > 0) {
                lastSendTick_ = clock_();
                count = std::min(count, slot->pieceLength);
                slot->piece += count;
                slot->pieceLength -= count;
            }
            if (slot->pieceLength > 0)
                return false;
        }
        if (slot == &controlSlot_) {
            controlSlot_.sendState = 0;
            nextToSend_ = controlSlot_.next;
            return true;
        }
        // A piece of length 0, such as the second part of a payload that does not wrap, falls
        // through to the next state without a write.
        if (slot->sendState == 3) {
            slot->sendState = 2;
            slot->piece = slot->sendPosition;
            slot->pieceLength = slot->firstLength;
            slot->writeFlag = kLinkWritePayload;
        } else if (slot->sendState == 2) {
            slot->sendState = 1;
            slot->piece = txStart_;
            slot->pieceLength = slot->secondLength;
        } else {
            FrameWritten(slot);
            return true;
        }
    }
}

void CLink::PumpTransmit()
{
    if (!isOpen_ || broken_ || state_ < kAwaitHeader)
        return;
    for (int frames = 0; frames < kWritesPerPump; ++frames) {
        LinkSendSlot* slot = nextToSend_;
        // A frame half written stays whole on the wire: go back only between frames.
        bool inProgress = slot == &controlSlot_ || (slot != nextFree_ && slot->sendState != 0);
        if (!inProgress) {
            if (pending_ & kPendingGoBack)
                GoBack();
            if (!StartNextFrame())
                return;
        }
        if (!WriteCurrentFrame())
            return;
    }
}

// --- the caller's operations -------------------------------------------------

int CLink::Read(BYTE* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    if (rxCount_ < maxCount)
        PumpReceive();
    if (rxCount_ == 0) {
        // Even with nothing to read, acknowledgements and timers must go on.
        PumpTransmit();
        return 0;
    }
    int count = std::min(maxCount, rxCount_);
    int first = std::min(count, (int)(rxEnd_ - rxRead_));
    std::memcpy(buffer, rxRead_, first);
    std::memcpy(buffer + first, rxStart_, count - first);
    // Bytes taken from the ring's start imply that the first part reached its end, so the position
    // then moves to just behind them.
    rxRead_ += first;
    if (rxRead_ == rxEnd_)
        rxRead_ = rxStart_ + (count - first);
    rxFree_ += count;
    rxCount_ -= count;
    // An emptied ring, or after a stall room for a largest message, is worth a frame of its own:
    // it tells the host the new window, without which it might keep waiting.
    if (rxCount_ == 0 || (receiverStalled_ && rxFree_ > kMaxMessage - 1)) {
        receiverStalled_ = 0;
        pending_ |= kPendingAck;
    }
    PumpTransmit();
    return count;
}

void CLink::Queue(const BYTE* buffer, int count)
{
    const BYTE* data = buffer;
    int stored = count;
    WORD messageFlags = 0;
    if (compressionLevel_ && count > kNeverCompressedBytes && compressor_) {
        int compressed = compressor_->Compress(scratch_, buffer, count);
        // If compression gains nothing, the original bytes go out without the flag.
        if (compressed < count) {
            data = scratch_;
            stored = compressed;
            messageFlags = kFlagCompressed;
        }
    }
    if (encryptionOn_) {
        // Written to scratch_, so the caller's buffer stays unchanged; after compression source
        // and target are the same buffer.
        ScrambleBytes(data, scratch_, stored);
        data = scratch_;
    }
    LinkSendSlot* slot = nextFree_;
    slot->start = txWrite_;
    txWrite_ = CopyIntoRing(txWrite_, txStart_, txEnd_, data, stored);
    slot->stored = stored;
    slot->sendPosition = slot->start;
    slot->left = stored;
    slot->unacked = stored;
    slot->saved = count - stored;
    slot->frames = (stored + blockSize_ - 1) >> blockShift_;
    slot->messageFlags = messageFlags;
    slot->sendState = 0;
    nextFree_ = slot->next;
    --freeSlots_;
    // Charges the full length although only `stored` bytes are used; slot->saved returns the
    // difference with the last acknowledgement.
    txFree_ -= count;
}

int CLink::Write(const BYTE* buffer, int count)
{
    if (!isOpen_)
        return kLinkNotOpen;
    // Before framing, bytes go straight to the driver, so its result may be less than `count`.
    if (state_ == kStopped || state_ == kRawSync)
        return entries_.write(driverHandle_, buffer, count, kLinkWriteHeader);
    if (broken_)
        return kLinkBroken;
    if (!buffer || count <= 0 || count > kMaxMessage)
        return kLinkBadArgument;
    // Arriving acknowledgements can free ring space and slots, so receiving comes before the test
    // for room.
    PumpReceive();
    int result = 0;
    if (!broken_ && freeSlots_ > 0 && count <= txFree_) {
        Queue(buffer, count);
        result = count;
    }
    PumpTransmit();
    return broken_ ? kLinkBroken : result;
}

int CLink::GetStatus(LinkStatus* status)
{
    PumpReceive();
    PumpTransmit();
    if (!driverHandle_)
        return kLinkNoDriver;
    int result = entries_.status(driverHandle_, status);
    // Replaces the driver's figure with the decoded bytes Read can hand out at once.
    status->bytesWaiting = rxCount_;
    if (state_ >= kAwaitHeader)
        status->bytesQueued += inFlight_ + (pending_ ? 1 : 0);
    return broken_ ? kLinkBroken : result;
}
