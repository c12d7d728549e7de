// The host's side of the logon handshake for the tests, written from the
// protocol rules apart from the client's code: it splits the client's raw
// bytes into hellos, logon records and client options records, checks
// them, descrambles the ID and password, and builds the host's replies.
#pragma once

#include "HostCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hostlogon {

typedef std::vector<HostByte> Bytes;

constexpr HostByte ESC = 0x1B, ACK = 0x06, NAK = 0x15;

struct Hello {
    bool valid = false;      // layout and checksum as the rules say
    uint8_t crcOn = 0, level = 0, encryptionOn = 0;
    uint32_t helloValue = 0;
};

struct Logon {
    bool valid = false;
    std::string computerName, logonId, password;
};

struct ClientOptions {
    bool valid = false;      // the sizes agree with the counts
    uint16_t cacheUnits = 0, fonts = 0, maxFonts = 0, cursors = 0;
    uint8_t textQuality = 0, lockKeys = 0, lockInput = 0, blank = 0;
    uint8_t callbackRequested = 0, callbackDevice = 0;
    uint32_t callbackPort = 0, callbackCountry = 0;
    std::string callbackArea, callbackNumber;
    std::vector<uint32_t> fontIds;
    std::vector<uint16_t> cursorSignatures;
};

enum Kind { kHello, kLogon, kOptions, kStray };
struct Piece {
    Kind kind;
    Bytes bytes;
};

// Splits the client's raw stream; keeps an incomplete record for later.
class RawReader {
public:
    void Feed(const HostByte* data, int count) { pending_.insert(pending_.end(), data, data + count); }
    bool Next(Piece* piece);

private:
    Bytes pending_;
};

Hello ParseHello(const Bytes& bytes);
Logon ParseLogon(const Bytes& bytes);
ClientOptions ParseClientOptions(const Bytes& bytes);

// The host's options payload: own size first, then the fields the tests set.
struct HostOptionsSpec {
    int size = 184;              // the payload's own first u16 and its length
    int sentLength = -1;         // bytes actually sent (-1: size)
    std::string hostName = "TESTHOST";
    uint8_t callbackMode = 0, callbackDevice = 0, clientChooses = 0;
    uint8_t lastByte = 0;        // the payload's last byte (0x1B checks the held escape)
};
Bytes OptionsReply(const HostOptionsSpec& spec);
Bytes Nak(uint8_t reason);
Bytes Ack();

void Descramble(Bytes& bytes);

} // namespace hostlogon
