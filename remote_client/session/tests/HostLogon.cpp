/*
 * Plays the host in a logon: RawReader cuts the client's bytes into pieces, the Parse functions
 * turn a whole piece into a checked struct, and OptionsReply, Nak and Ack build the answers. A
 * parser reports bad input through the valid flag, and may still have filled in some fields, so
 * look at valid first. Multi-byte numbers are read and written low byte first.
 */
#include "HostLogon.h"

#include "GoldenVectors.h"

#include <cstring>

namespace hostlogon {

namespace {

// Does no bounds check, as with U32 and Text, so callers make sure of the size first.
uint16_t U16(const Bytes& b, size_t at) { return (uint16_t)(b[at] | b[at + 1] << 8); }
uint32_t U32(const Bytes& b, size_t at)
{
    return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

std::string Text(const Bytes& b, size_t at, size_t size)
{
    std::string text;
    for (size_t i = 0; i < size && b[at + i]; ++i)
        text += (char)b[at + i];
    return text;
}

} // namespace

// The key advances by the scrambled byte, not the plain one, so that byte is saved before it is
// overwritten. With a key of 0x10, 0x51 becomes 0x41 and the next key is 0x61.
void Descramble(Bytes& bytes)
{
    uint8_t key = golden::kScrambleSeed;
    for (HostByte& b : bytes) {
        uint8_t c = b;
        b = (uint8_t)(c ^ key);
        key = (uint8_t)(key + c);
    }
}

// Call it until it returns false, as one Feed can complete several pieces. On false the pending
// bytes stay as they are and wait for more.
bool RawReader::Next(Piece* piece)
{
    if (pending_.empty())
        return false;
    size_t need = 1;
    Kind kind = kStray;
    if (pending_[0] == 0x0D) {
        need = 21;
        kind = kHello;
    } else if (pending_[0] == ESC) {
        if (pending_.size() < 6)
            return false;
        if (pending_[1] == ESC && pending_[2] == 'I' && pending_[3] == 'D')
            kind = kLogon;
        else if (pending_[1] == ESC && pending_[2] == 'O' && pending_[3] == 'P')
            kind = kOptions;
        // An escape that starts no known record goes out alone as a stray byte, so the search
        // resumes at the next byte. A logon with length field 160 needs 166 bytes.
        need = kind == kStray ? 1 : 6 + U16(pending_, 4);
    }
    if (pending_.size() < need)
        return false;
    piece->kind = kind;
    piece->bytes.assign(pending_.begin(), pending_.begin() + need);
    pending_.erase(pending_.begin(), pending_.begin() + need);
    return true;
}

Hello ParseHello(const Bytes& b)
{
    Hello hello;
    if (b.size() != 21 || b[0] != 0x0D || b[1] != ESC || b[2] != ESC || b[3] != 'T' || b[4] != 'V' ||
        b[5] != 'R' || b[6] != 'C' || b[19] != ESC || b[20] != ESC)
        return hello;
    uint8_t sum = 0;
    for (int i = 7; i <= 17; ++i)
        sum = (uint8_t)(sum + b[i]);
    hello.crcOn = b[7];
    hello.level = b[8];
    hello.encryptionOn = b[9];
    hello.helloValue = U32(b, 14);
    // The sum, modulo 256, covers the eleven bytes from the three settings through the hello
    // value. When only this check fails, the fields are filled but valid stays false.
    hello.valid = sum == b[18] && U32(b, 10) == 0;
    return hello;
}

Logon ParseLogon(const Bytes& record)
{
    Logon logon;
    if (record.size() != 166 || U16(record, 4) != 160)
        return logon;
    // The key runs on through all three fields, so the whole payload is descrambled in one go, on
    // a copy that leaves the record as received.
    Bytes b(record.begin() + 6, record.end());
    Descramble(b);
    logon.computerName = Text(b, 0, 128);
    logon.logonId = Text(b, 128, 16);
    logon.password = Text(b, 144, 16);
    // Each field keeps a terminating zero.
    logon.valid = b[127] == 0 && b[143] == 0 && b[159] == 0;
    return logon;
}

ClientOptions ParseClientOptions(const Bytes& record)
{
    ClientOptions o;
    if (record.size() < 6 + 172)
        return o;
    Bytes b(record.begin() + 6, record.end());
    o.cacheUnits = U16(b, 2);
    o.fonts = U16(b, 4);
    o.maxFonts = U16(b, 8);
    o.cursors = U16(b, 10);
    o.textQuality = b[12];
    o.lockKeys = b[13];
    o.lockInput = b[14];
    o.blank = b[15];
    o.callbackRequested = b[16];
    o.callbackDevice = b[17];
    o.callbackPort = U32(b, 24);
    o.callbackCountry = U32(b, 28);
    o.callbackArea = Text(b, 32, 8);
    o.callbackNumber = Text(b, 40, 128);
    // The lists follow the 172 fixed bytes: 2 fonts and 3 cursors make 172 + 8 + 6 = 186. The
    // loops below rely on this check to stay inside the payload.
    size_t expected = 172 + 4 * (size_t)o.fonts + 2 * (size_t)o.cursors;
    o.valid = U16(b, 0) == 172 && U16(record, 4) == b.size() && b.size() == expected && U16(b, 6) == 64 &&
              b[18] == 1 && b[19] == 0 && U32(b, 20) == 0x1000A && U32(b, 168) == 0 && b[39] == 0 &&
              b[167] == 0;
    if (!o.valid)
        return o;
    for (size_t i = 0; i < o.fonts; ++i)
        o.fontIds.push_back(U32(b, 172 + 4 * i));
    for (size_t i = 0; i < o.cursors; ++i)
        o.cursorSignatures.push_back(U16(b, 172 + 4 * (size_t)o.fonts + 2 * i));
    return o;
}

Bytes OptionsReply(const HostOptionsSpec& spec)
{
    int sent = spec.sentLength < 0 ? spec.size : spec.sentLength;
    Bytes payload((size_t)(sent > 0 ? sent : 0), 0);
    // Drops writes past the payload, so a small sentLength cuts the reply short while its first
    // two bytes still announce the full size.
    auto put = [&](size_t at, uint8_t v) {
        if (at < payload.size())
            payload[at] = v;
    };
    put(0, (uint8_t)spec.size);
    put(1, (uint8_t)(spec.size >> 8));
    for (size_t i = 0; i < spec.hostName.size(); ++i)
        put(0x10 + i, (uint8_t)spec.hostName[i]);
    put(0x92, spec.callbackMode);
    put(0x93, spec.callbackDevice);
    put(0x94, spec.clientChooses);
    // Comes after the other fields so that it wins if they share the last byte; zero leaves that
    // byte alone.
    if (!payload.empty() && spec.lastByte)
        payload.back() = spec.lastByte;
    Bytes reply(6 + payload.size());
    const HostByte head[6] = {ESC, ESC, 'O', 'P', (uint8_t)sent, (uint8_t)(sent >> 8)};
    std::memcpy(reply.data(), head, 6);
    if (!payload.empty())
        std::memcpy(reply.data() + 6, payload.data(), payload.size());
    return reply;
}

Bytes Nak(uint8_t reason) { return {ESC, NAK, reason}; }
Bytes Ack() { return {ESC, ACK}; }

} // namespace hostlogon
