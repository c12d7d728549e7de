/*
 * Plays one end of a framed, acknowledged byte link by polling. Pump reads the bytes at hand,
 * Parse cuts them into frames, and ProcessFrame takes acknowledgements and the window and gathers
 * in-order payload until Deliver puts a finished message in received. Sending runs the other way:
 * queued messages are compressed, scrambled, cut into frames of up to 1024 bytes and kept in
 * unacked_ until acknowledged. Parsing sends nothing itself but sets flags such as goBack_,
 * ackNow_ and askResync_, which SendPending then answers.
 */
#include "TestHost.h"

#include "GoldenVectors.h"

#include <algorithm>

namespace {

// Bitwise CRC-16, low bit first. The running value is a parameter so that a header and its
// payload, which lie apart, can be chained into one sum starting from 0.
uint16_t HostCrc(const HostByte* data, int length, uint16_t crc)
{
    for (int i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (uint16_t)((crc >> 1) ^ 0xA001) : (uint16_t)(crc >> 1);
    }
    return crc;
}

void HostScramble(Bytes& bytes, bool undo)
{
    uint8_t key = golden::kScrambleSeed;
    for (HostByte& b : bytes) {
        // c is the scrambled byte in both directions, and the key advances by it, so undoing
        // follows the same key sequence as scrambling. The key restarts from the seed on each
        // call, which makes a whole message the unit.
        uint8_t c = undo ? b : (uint8_t)(b ^ key);
        b = undo ? (uint8_t)(b ^ key) : c;
        key = (uint8_t)(key + c);
    }
}

constexpr HostByte FS = 0x1C, ESC = 0x1B;

} // namespace

TestHost::TestHost(HostTransport transport, std::function<uint32_t()> clock, HostOptions options)
    : transport_(std::move(transport)), clock_(std::move(clock)), options_(options),
      decoder_(options.level), encoder_(options.level)
{
    lastProgress_ = clock_();
}

void TestHost::SendRaw(const Bytes& bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        int n = transport_.write(bytes.data() + at, (int)(bytes.size() - at));
        if (n > 0)
            at += n;
    }
}

void TestHost::SendSync()
{
    Bytes frame(16, ESC);
    SendRaw(frame);
    WriteFrame(0, 0, {});
}

void TestHost::WriteFrame(uint8_t seq, uint16_t lengthAndFlags, const Bytes& payload)
{
    // preambleNext_ is cleared here, so in a run of resent frames just the first gets the 16 ESC
    // bytes. A pending resync request rides on whichever frame goes out next and starts the clock
    // that limits further requests.
    bool preamble = askResync_ || preambleNext_;
    preambleNext_ = false;
    if (askResync_) {
        lengthAndFlags |= 0x8000;
        askResync_ = false;
        resyncAskedAt_ = clock_();
    }
    Bytes frame;
    if (preamble)
        frame.assign(16, ESC);
    HostByte header[8] = {FS, seq, lastReceived_, (HostByte)lengthAndFlags,
                          (HostByte)(lengthAndFlags >> 8), (HostByte)options_.window, 0, 0};
    if (options_.crcOn) {
        uint16_t crc = HostCrc(header + 1, 5, 0);
        crc = HostCrc(payload.data(), (int)payload.size(), crc);
        header[6] = (HostByte)crc;
        header[7] = (HostByte)(crc >> 8);
    }
    frame.insert(frame.end(), header, header + 8);
    frame.insert(frame.end(), payload.begin(), payload.end());
    SendRaw(frame);
    ackNow_ = false;
    ++framesSent;
}

void TestHost::SendFrame(uint8_t seq, uint8_t ack, uint16_t lengthAndFlags, uint8_t window,
                         const Bytes& payload, bool preamble, bool validCrc)
{
    Bytes frame;
    if (preamble)
        frame.assign(16, ESC);
    HostByte header[8] = {FS, seq, ack, (HostByte)lengthAndFlags, (HostByte)(lengthAndFlags >> 8),
                          window, 0, 0};
    if (options_.crcOn) {
        uint16_t crc = HostCrc(header + 1, 5, 0);
        crc = HostCrc(payload.data(), (int)payload.size(), crc);
        if (!validCrc)
            crc ^= 0x0101;
        header[6] = (HostByte)crc;
        header[7] = (HostByte)(crc >> 8);
    }
    frame.insert(frame.end(), header, header + 8);
    frame.insert(frame.end(), payload.begin(), payload.end());
    SendRaw(frame);
    ++framesSent;
}

void TestHost::SendRawMessage(const Bytes& stored, uint16_t messageFlags)
{
    for (size_t at = 0; at < stored.size(); at += 1024) {
        size_t n = std::min<size_t>(1024, stored.size() - at);
        uint16_t flags = messageFlags | (at + n == stored.size() ? 0x6000 : 0);
        // Takes a real sequence number so that later frames follow on, but the frame does not
        // enter unacked_: going back will not resend it, and the client's window is not consulted.
        // 2500 stored bytes become payloads of 1024, 1024 and 452, with 0x6000 on the last.
        ++lastSeq_;
        SendFrame(lastSeq_, lastReceived_, (uint16_t)(n | flags), (uint8_t)options_.window,
                  Bytes(stored.begin() + at, stored.begin() + at + n), false);
    }
}

void TestHost::ReadAll()
{
    HostByte buffer[4096];
    for (;;) {
        int n = transport_.read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        input_.insert(input_.end(), buffer, buffer + n);
    }
}

void TestHost::Parse()
{
    for (;;) {
        if (hunting_) {
            int run = 0;
            size_t at = 0;
            for (; at < input_.size(); ++at) {
                if (input_[at] == FS && run >= 10)
                    break;
                run = input_[at] == ESC ? run + 1 : 0;
            }
            // Frames that come without a preamble while we hunt: ask again.
            // A preamble found where a header starts is the client going
            // back; bytes other than ESC in it lost the frame behind.
            bool strayBytes = false;
            for (size_t i = 0; i < at && !strayBytes; ++i)
                strayBytes = input_[i] != ESC;
            if (strayBytes && (preambleHunt_ || clock_() - resyncAskedAt_ > 500))
                askResync_ = true;
            if (strayBytes)
                preambleHunt_ = false;
            if (at == input_.size()) {
                // Keeps the trailing ESC run: 6 at the end of this read and 10 at the start of the
                // next still make a preamble.
                input_.erase(input_.begin(), input_.end() - std::min<size_t>(run, input_.size()));
                return;
            }
            input_.erase(input_.begin(), input_.begin() + at);
            hunting_ = false;
            preambleHunt_ = false;
            ++preamblesReceived;
        }
        if (input_.empty())
            return;
        if (input_[0] != FS) {
            hunting_ = true;
            preambleHunt_ = input_[0] == ESC;
            if (!preambleHunt_)
                askResync_ = true;
            continue;
        }
        int length = input_.size() >= 5 ? ((input_[3] | (input_[4] << 8)) & 0x7FF) : 0;
        if (input_.size() >= 5 && length > 1024) {
            // Drops FS alone, not the claimed frame, because a real preamble may lie within those
            // bytes. The length is tested as soon as five bytes are in, so a bad one is not waited
            // for.
            input_.erase(input_.begin());
            hunting_ = true;
            askResync_ = true;
            continue;
        }
        if (input_.size() < 8 || input_.size() < 8 + (size_t)length) {
            if (!partialWaiting_) {
                // partialSince_ is set when the frame is first seen incomplete and not moved by
                // later bytes, so 2000 ms bounds the wait for the whole frame.
                partialWaiting_ = true;
                partialSince_ = clock_();
            } else if (clock_() - partialSince_ > 2000) {
                // A truncated frame with nothing behind it: look for the next sync.
                input_.erase(input_.begin());
                hunting_ = true;
                askResync_ = true;
                partialWaiting_ = false;
                continue;
            }
            return;
        }
        partialWaiting_ = false;
        if (options_.crcOn) {
            uint16_t crc = HostCrc(input_.data() + 1, 5, 0);
            crc = HostCrc(input_.data() + 8, length, crc);
            if (crc != (uint16_t)(input_[6] | (input_[7] << 8))) {
                input_.erase(input_.begin());
                hunting_ = true;
                askResync_ = true;
                continue;
            }
        }
        // Copied out first, since erasing from input_ would invalidate the pointers handed on.
        Bytes frame(input_.begin(), input_.begin() + 8 + length);
        input_.erase(input_.begin(), input_.begin() + 8 + length);
        ProcessFrame(frame.data(), frame.data() + 8, length);
    }
}

void TestHost::AcceptAck(uint8_t ack)
{
    // Differences modulo 256 survive the wrap. With lastAcked_ 250 and lastSeq_ 3, 9 frames are
    // outstanding: ack 1 advances by 7 and is taken, while ack 249 advances by 255 and is ignored
    // as old.
    uint8_t advance = (uint8_t)(ack - lastAcked_);
    uint8_t outstanding = (uint8_t)(lastSeq_ - lastAcked_);
    if (advance == 0 || advance > outstanding)
        return;
    while (lastAcked_ != ack) {
        ++lastAcked_;
        // The number is compared because frames from SendRawMessage have no entry here.
        if (!unacked_.empty() && unacked_.front().seq == lastAcked_)
            unacked_.pop_front();
    }
    lastProgress_ = clock_();
}

void TestHost::ProcessFrame(const HostByte* header, const HostByte* payload, int length)
{
    ++framesReceived;
    uint16_t lengthAndFlags = (uint16_t)(header[3] | (header[4] << 8));
    uint8_t seq = header[1];
    lastAckSeen = header[2];
    if (length == 0)
        controlFrameFlags.push_back(lengthAndFlags);
    AcceptAck(header[2]);
    if (lengthAndFlags & 0x8000) {
        ++resyncRequestsReceived;
        goBack_ = true;
    }
    if (lengthAndFlags & 0x4000)
        ackNow_ = true;
    clientWindow_ = header[5] * 256;
    uint8_t ahead = (uint8_t)(seq - lastReceived_);
    if (length > 0 && ahead == 1) {
        dataFrameFlags.push_back(lengthAndFlags);
        ++lastReceived_;
        assembly_.insert(assembly_.end(), payload, payload + length);
        if (lengthAndFlags & 0x2000)
            Deliver(lengthAndFlags);
        return;
    }
    // A gap: the client sent frames we did not get. Ask it to go back,
    // at most once a second.
    bool gap = length > 0 ? (ahead >= 2 && ahead < 128) : (ahead >= 1 && ahead < 128);
    // A frame without payload repeats the last number sent instead of using a new one, so being 1
    // ahead already shows a loss. A data frame 1 ahead was accepted above. Differences from 128 up
    // count as old frames.
    if (gap && clock_() - resyncAskedAt_ > 1000)
        askResync_ = true;
}

void TestHost::Deliver(uint16_t flags)
{
    Bytes message = assembly_;
    assembly_.clear();
    if (options_.encryptionOn)
        HostScramble(message, true);
    if (flags & 0x0800) {
        Bytes out(8192);
        int n = decoder_.Decode(out.data(), message.data(), (int)message.size());
        if (n < 0) {
            ++decodeErrors;
            return;
        }
        out.resize(n);
        message = out;
    } else if (options_.level && message.size() > 8) {
        decoder_.ResetAll();
    }
    received.push_back(message);
}

int TestHost::InFlight() const
{
    int sum = 0;
    for (const SentFrame& frame : unacked_)
        sum += frame.cost;
    return sum;
}

// Leaves currentOffset_ where it is: SendPending moves it once the window admits the frame, so a
// refused frame is built again unchanged on the next call. The message itself is encoded and
// scrambled once, when it leaves outgoing_.
bool TestHost::NextFrameFromQueue(SentFrame& frame)
{
    if (current_.empty()) {
        if (outgoing_.empty())
            return false;
        Bytes message = outgoing_.front();
        Bytes stored;
        currentFlags_ = 0;
        if (encoder_.Encode(stored, message.data(), (int)message.size())) {
            currentFlags_ = 0x0800;
        } else {
            stored = message;
        }
        if (options_.encryptionOn)
            HostScramble(stored, false);
        current_ = stored;
        currentOffset_ = 0;
        // Costs are in uncompressed bytes, with the saving charged to the last frame. 3000 bytes
        // stored as 1500 go out as 1024 and 476 bytes at costs of 1024 and 476 + 1500 = 1976,
        // together 3000.
        currentSaved_ = (int)(message.size() - stored.size());
        outgoing_.pop_front();
    }
    size_t left = current_.size() - currentOffset_;
    size_t n = std::min<size_t>(1024, left);
    bool last = n == left;
    frame.payload.assign(current_.begin() + currentOffset_, current_.begin() + currentOffset_ + n);
    frame.flags = (uint16_t)(currentFlags_ | (last ? 0x6000 : 0));
    frame.cost = last ? (int)n + currentSaved_ : 1024;
    return true;
}

void TestHost::SendPending()
{
    uint32_t now = clock_();
    if (!unacked_.empty() && now - lastProgress_ > 1500)
        goBack_ = true;
    if (goBack_) {
        // Going back is answered at once, behind a preamble, even with
        // nothing to resend: the client then finds the preamble where its
        // next header should start.
        ++goBacks;
        preambleNext_ = true;
        for (const SentFrame& frame : unacked_) {
            WriteFrame(frame.seq, (uint16_t)(frame.payload.size() | frame.flags), frame.payload);
        }
        if (unacked_.empty())
            WriteFrame(lastSeq_, 0, {});
        goBack_ = false;
        lastProgress_ = now;
    }
    for (;;) {
        SentFrame frame;
        if (!NextFrameFromQueue(frame))
            break;
        if (!options_.ignoreClientWindow && InFlight() + frame.cost > clientWindow_)
            break;
        currentOffset_ += frame.payload.size();
        if (currentOffset_ == current_.size())
            current_.clear();
        frame.seq = ++lastSeq_;
        // With nothing in flight the 1500 ms timeout must start at this send, or the idle time
        // before it would count as a stall.
        if (unacked_.empty())
            lastProgress_ = now;
        WriteFrame(frame.seq, (uint16_t)(frame.payload.size() | frame.flags), frame.payload);
        unacked_.push_back(frame);
    }
    // WriteFrame clears both flags, so a frame without payload goes out just when nothing above
    // carried the news. It repeats lastSeq_ and takes no new number.
    if (ackNow_ || askResync_)
        WriteFrame(lastSeq_, 0, {});
}

void TestHost::Pump()
{
    ReadAll();
    Parse();
    SendPending();
}
