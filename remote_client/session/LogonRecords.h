// The records of the logon handshake, built and read without a thread or a
// window so that the tests reach them: the hello, the logon record, the
// host's options, the client's options and the callback decision. All
// multi-byte fields are little-endian; everything travels while the link is
// raw, before the host's sync starts framing.
#pragma once

#include "SessionParams.h"

#include <string>

constexpr BYTE kLogonEsc = 0x1B;
constexpr BYTE kLogonAck = 0x06;
constexpr BYTE kLogonNak = 0x15;

constexpr int kHelloSize = 21;
constexpr int kLogonRecordSize = 166;
constexpr int kLogonTextChars = 15;        // logon ID and password
constexpr int kHostOptionsSize = 184;
constexpr int kClientOptionsSize = 172;
constexpr int kMaxLogonFonts = 176;
constexpr int kMaxLogonCursors = 64;
constexpr int kMaxClientOptionsRecord = 6 + kClientOptionsSize + 4 * kMaxLogonFonts + 2 * kMaxLogonCursors;
static_assert(kMaxClientOptionsRecord == 1010, "the largest client options record");

// Host options fields this side reads.
enum HostOptionOffset {
    kHostGeometryOffset = 0x02,
    kHostNameOffset = 0x10,
    kHostCallbackModeOffset = 0x92,
    kHostCallbackDeviceOffset = 0x93,
    kHostClientChoosesOffset = 0x94,
};
enum HostCallbackMode : BYTE { kCallbackAvailable = 1, kCallbackRequired = 2 };

// Reasons after ESC NAK.
enum HelloRefusal : BYTE { kRefusedEncryptionRequired = 2 };
enum LogonRefusal : BYTE {
    kLogonInvalidId = 3,
    kLogonMaxTime = 6,
    kLogonRejected = 7,
    kLogonPleaseWait = 0x80,
};

// Lock keys toggled on, as the client options and the lock-key record carry them.
enum LockKeyBits : BYTE { kLockCaps = 0x40, kLockNum = 0x20, kLockScroll = 0x10 };

// How the host is to call back, as the client options carry it.
struct CallbackChoice {
    BYTE requested;
    BYTE device;        // 0x81 modem, 'F' TCP/IP, 'C' SPX
    DWORD tcpPort;
    DWORD country;
    char areaCode[8];
    char number[128];   // phone number, TCP/IP address or the client's computer name
};

void BuildHello(const SessionParams& params, BYTE hello[kHelloSize]);
// ID and password are cut to 15 characters, the computer name to 127; bytes
// 6 on are scrambled as one block.
void BuildLogonRecord(const char* computerName, const char* logonId, const char* password,
                      BYTE record[kLogonRecordSize]);
// Keeps the first min(own size, length, 184) bytes of a host options
// payload; the rest of the block is zero.
void KeepHostOptions(const BYTE* payload, int length, BYTE options[kHostOptionsSize]);
// The host's name from its options, never read beyond the block.
std::string HostNameFromOptions(const BYTE options[kHostOptionsSize]);

struct ClientOptionsInput {
    const SessionParams* params;
    CallbackChoice callback;   // zero when no callback is requested
    BYTE lockKeys;
    const DWORD* fontIds;
    int fontCount;             // at most 176
    const WORD* cursorSignatures;
    int cursorCount;           // at most 64; 0 on Windows NT
};
// ESC ESC "OP", u16 length, the 172 bytes of options, the font ids and the
// cursor signatures. Returns the record's size (at most 1010).
int BuildClientOptionsRecord(const ClientOptionsInput& input, BYTE* record, int size);

// The entry's own callback settings; false when they do not say enough.
bool LoadStoredCallback(const SessionParams& params, CallbackChoice* choice);

enum CallbackDecision {
    kNoCallback,       // the session starts when the client options are sent
    kCallbackSettled,  // the choice is made: send the options, then wait for the host's call
    kCallbackAskUser,  // the status dialog asks the user how to be called back
};
CallbackDecision DecideCallback(const SessionParams& params, const BYTE hostOptions[kHostOptionsSize],
                                CallbackChoice* choice);

// Turns the link parameters over to the device the host calls back on.
// Returns true when the device type changed (the driver must be unloaded).
bool ApplyCallbackDevice(SessionParams* params, const CallbackChoice& choice);
// How long to wait for the first connection to drop before waiting for the call.
DWORD CallbackDropWaitMs(BYTE deviceType);

// Clears a secret in a way the compiler keeps.
void WipeBytes(void* data, size_t size);
