// One host of the address book: the 1040-byte record stored as the data of
// an address book file record, used as the working copy of the entry
// wizard and sheet, and as the "default entry" whose values live in the
// profile section "Default Settings". Packed and little-endian, as on disk.
//
// Texts are NUL-terminated in zeroed buffers of fixed size. A record read
// from a file may come from another program: TerminateEntryTexts makes every
// text end inside its field before anything reads it as a C string.
#pragma once

#include "WinTypes.h"

#include <cstddef>

// Device type codes; the low six bits select the link driver.
enum : BYTE {
    kDeviceNone = 0x00,
    kDeviceDirectCable = 0x80,   // "COM1".."COM4", KXSERIAL
    kDeviceModem = 0x81,         // a TAPI line, KXTAPI
    kDeviceSpx = 0x43,           // "SPX", KXSPX
    kDeviceTcpIp = 0x46,         // "TCP/IP", KXWINSCK
};
inline int LinkDriverIndex(BYTE deviceType) { return deviceType & 0x3F; }
bool IsKnownDeviceType(BYTE deviceType);

const DWORD kDefaultTcpPort = 5414;

#pragma pack(push, 1)
struct AddrBookEntry {
    char name[128];
    char logonId[16];
    char password[16];        // as typed; never shown, logged or copied out in clear
    BYTE encryption;
    BYTE logConnections;
    BYTE logFileTransfers;
    BYTE lockHostInput;
    BYTE blankHostScreen;
    BYTE deviceType;
    char deviceName[128];
    char areaCode[8];
    char phoneNumber[96];
    char networkAddress[128];
    DWORD tcpPort;
    DWORD baudRate;
    BYTE alwaysConnected;
    DWORD country;            // TAPI country identifier
    WORD callbackTimeout;     // seconds
    BYTE promptForCallback;
    BYTE requestCallback;
    BYTE callbackVia;         // device type code
    char callbackModem[128];
    DWORD callbackCountry;
    char callbackAreaCode[8];
    char callbackPhone[96];
    char callbackAddress[128];
    DWORD callbackTcpPort;
    BYTE tapiDevConfig[128];  // the modem's "comm/datamodem" configuration
};
#pragma pack(pop)

static_assert(sizeof(AddrBookEntry) == 1040, "an address book record is 1040 bytes");
static_assert(offsetof(AddrBookEntry, logonId) == 128, "layout");
static_assert(offsetof(AddrBookEntry, password) == 144, "layout");
static_assert(offsetof(AddrBookEntry, encryption) == 160, "layout");
static_assert(offsetof(AddrBookEntry, deviceType) == 165, "layout");
static_assert(offsetof(AddrBookEntry, deviceName) == 166, "layout");
static_assert(offsetof(AddrBookEntry, areaCode) == 294, "layout");
static_assert(offsetof(AddrBookEntry, phoneNumber) == 302, "layout");
static_assert(offsetof(AddrBookEntry, networkAddress) == 398, "layout");
static_assert(offsetof(AddrBookEntry, tcpPort) == 526, "layout");
static_assert(offsetof(AddrBookEntry, baudRate) == 530, "layout");
static_assert(offsetof(AddrBookEntry, alwaysConnected) == 534, "layout");
static_assert(offsetof(AddrBookEntry, country) == 535, "layout");
static_assert(offsetof(AddrBookEntry, callbackTimeout) == 539, "layout");
static_assert(offsetof(AddrBookEntry, promptForCallback) == 541, "layout");
static_assert(offsetof(AddrBookEntry, requestCallback) == 542, "layout");
static_assert(offsetof(AddrBookEntry, callbackVia) == 543, "layout");
static_assert(offsetof(AddrBookEntry, callbackModem) == 544, "layout");
static_assert(offsetof(AddrBookEntry, callbackCountry) == 672, "layout");
static_assert(offsetof(AddrBookEntry, callbackAreaCode) == 676, "layout");
static_assert(offsetof(AddrBookEntry, callbackPhone) == 684, "layout");
static_assert(offsetof(AddrBookEntry, callbackAddress) == 780, "layout");
static_assert(offsetof(AddrBookEntry, callbackTcpPort) == 908, "layout");
static_assert(offsetof(AddrBookEntry, tapiDevConfig) == 912, "layout");

// Copies at most size - 1 characters into a zeroed field.
void SetEntryText(char* field, size_t size, const char* text);
#define SET_ENTRY_TEXT(entry, field, text) SetEntryText((entry).field, sizeof (entry).field, (text))

// Forces a NUL into the last byte of every text field.
void TerminateEntryTexts(AddrBookEntry& entry);

// Wipes the whole record, the password with it, in a way the compiler keeps.
void ClearEntry(AddrBookEntry& entry);

class CAddrBookFile;
class CProfileStore;

// One entry of the book at a record position: the buffer is zeroed, the
// record read into it and its texts terminated. FALSE when it cannot be read.
BOOL ReadAddrBookEntry(CAddrBookFile& book, DWORD dwPos, AddrBookEntry& entry);

// The default entry from "Default Settings" (section name and value names
// from the string table), with the built-in defaults for missing values.
// `modemName` is TAPI line 0's name when that line is a usable data modem,
// else empty. The name, logon ID and password are never in the profile and
// come back zero. The modem's TAPI configuration, edited on the Default
// Settings sheet, is kept as "Modem Configuration" (hexadecimal text; none
// is written while it is all zero, and anything but 256 hex digits reads
// as none). A null entry does nothing.
void LoadDefaultEntry(CProfileStore& profile, const char* modemName, AddrBookEntry* entry);
void SaveDefaultEntry(CProfileStore& profile, const AddrBookEntry* entry);
