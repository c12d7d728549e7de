/*
 * Moves address book entries between their packed record form and two stores: the book file and
 * the profile's default settings. One table ties each profile value to a field's offset, width and
 * default, and both loading and saving run over it, so a new setting is mainly a new row plus its
 * place in the save order. Records from the book are zeroed, read and then terminated, in that
 * order. Loading checks device codes after all values are in, and saving works on a private copy
 * that is wiped at the end.
 */
#include "AddrBookEntry.h"

#include "AddrBookFile.h"
#include "ProfileStore.h"
#include "resources/CallManagerResource.h"

#include <algorithm>
#include <cstring>

namespace {

// How a value is stored in the record: the three number kinds differ in width, and kText is a
// fixed character field.
enum FieldKind { kByte, kWord, kDWord, kText };

// One row of the table: which profile value belongs to which bytes of the record, and what to use
// when the profile lacks it.
struct DefaultValue {
    UINT nNameId;
    FieldKind kind;
    size_t offset;
    size_t size;        // of the text field
    DWORD dwDefault;    // numbers; texts default to "" or the modem name
    // The default text is then the modem name passed to LoadDefaultEntry, known only at run time.
    bool bModemName;
};

#define NUMBER(id, field, kind, def) {id, kind, offsetof(AddrBookEntry, field), 0, def, false}
// The null pointer is never followed: sizeof only looks at the type of the field.
#define TEXT_VALUE(id, field, modem) {id, kText, offsetof(AddrBookEntry, field), sizeof(((AddrBookEntry*)0)->field), 0, modem}

// In the order they are read.
const DefaultValue kDefaults[] = {
    NUMBER(IDS_DEF_LOG_SESSION, logConnections, kByte, 1),
    NUMBER(IDS_DEF_LOG_TRANSFERS, logFileTransfers, kByte, 1),
    NUMBER(IDS_DEF_LOCK_HOST, lockHostInput, kByte, 0),
    NUMBER(IDS_DEF_BLANK_HOST, blankHostScreen, kByte, 0),
    NUMBER(IDS_DEF_ENCRYPTION, encryption, kByte, 0),
    NUMBER(IDS_DEF_DEVICE_TYPE, deviceType, kByte, kDeviceNone),
    TEXT_VALUE(IDS_DEF_DEVICE_NAME, deviceName, true),
    NUMBER(IDS_DEF_COUNTRY, country, kDWord, 1),
    TEXT_VALUE(IDS_DEF_AREA_CODE, areaCode, false),
    TEXT_VALUE(IDS_DEF_PHONE, phoneNumber, false),
    TEXT_VALUE(IDS_DEF_NETWORK_ADDRESS, networkAddress, false),
    NUMBER(IDS_DEF_TCP_PORT, tcpPort, kDWord, kDefaultTcpPort),
    NUMBER(IDS_DEF_BAUD_RATE, baudRate, kDWord, 38400),
    NUMBER(IDS_DEF_ALWAYS_CONNECTED, alwaysConnected, kByte, 0),
    NUMBER(IDS_DEF_REQUEST_CALLBACK, requestCallback, kByte, 0),
    NUMBER(IDS_DEF_CALLBACK_TIMEOUT, callbackTimeout, kWord, 60),
    NUMBER(IDS_DEF_PROMPT_CALLBACK, promptForCallback, kByte, 1),
    NUMBER(IDS_DEF_CALLBACK_VIA, callbackVia, kByte, kDeviceModem),
    TEXT_VALUE(IDS_DEF_CALLBACK_MODEM, callbackModem, true),
    NUMBER(IDS_DEF_CALLBACK_COUNTRY, callbackCountry, kDWord, 1),
    TEXT_VALUE(IDS_DEF_CALLBACK_AREA_CODE, callbackAreaCode, false),
    TEXT_VALUE(IDS_DEF_CALLBACK_PHONE, callbackPhone, false),
    TEXT_VALUE(IDS_DEF_CALLBACK_ADDRESS, callbackAddress, false),
    NUMBER(IDS_DEF_CALLBACK_TCP_PORT, callbackTcpPort, kDWord, kDefaultTcpPort),
};

#undef NUMBER
#undef TEXT_VALUE

// Saving puts "BAUD Rate" and "Always Connected" before "Network Address".
const int kSaveOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
// This compares the counts only. A new row also needs its own index in the list, each index once,
// and inserting a row in the middle shifts the indices after it.
static_assert(sizeof kSaveOrder / sizeof kSaveOrder[0] == sizeof kDefaults / sizeof kDefaults[0],
              "every default value is saved");

// Writes a number at the field's own width, so that its neighbours in the packed record stay
// untouched.
void StoreNumber(BYTE* base, const DefaultValue& value, DWORD number)
{
    BYTE* p = base + value.offset;
    switch (value.kind) {
    case kByte:
        *p = (BYTE)number;
        break;
    case kWord: {
        // Bounded, not wrapped: 70000 seconds is 65535, never 4464.
        WORD w = (WORD)std::min<DWORD>(number, 0xFFFF);
        // Packed fields may lie at odd offsets, such as callbackTimeout at 539, so the bytes are
        // copied instead of written through a WORD pointer.
        std::memcpy(p, &w, sizeof w);
        break;
    }
    default:
        std::memcpy(p, &number, sizeof number);
        break;
    }
}

// The counterpart of StoreNumber: narrower fields are widened without a sign, so a stored 65535
// comes back as 65535.
DWORD FetchNumber(const BYTE* base, const DefaultValue& value)
{
    const BYTE* p = base + value.offset;
    switch (value.kind) {
    case kByte:
        return *p;
    case kWord: {
        WORD w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
    default: {
        DWORD d;
        std::memcpy(&d, p, sizeof d);
        return d;
    }
    }
}

// A device code that no driver answers to would index past the driver
// table: it reads as the value's default instead.
void KeepKnownDevice(BYTE& code, BYTE fallback)
{
    if (!IsKnownDeviceType(code))
        code = fallback;
}

}

// Compares the whole code, not just the driver bits: 0x01 gives the same driver index as 0x81 but
// is still refused.
bool IsKnownDeviceType(BYTE deviceType)
{
    switch (deviceType) {
    case kDeviceNone:
    case kDeviceDirectCable:
    case kDeviceModem:
    case kDeviceSpx:
    case kDeviceTcpIp:
        return true;
    default:
        return false;
    }
}

void SetEntryText(char* field, size_t size, const char* text)
{
    if (field == nullptr || size == 0)
        return;
    // Clearing the whole field first removes the tail of a longer earlier text and supplies the
    // closing NUL. An 8-byte area code thus holds at most 7 characters, and a null text leaves the
    // field empty.
    std::memset(field, 0, size);
    if (text != nullptr)
        std::memcpy(field, text, std::min(std::strlen(text), size - 1));
}

void TerminateEntryTexts(AddrBookEntry& entry)
{
    char* texts[] = {entry.name, entry.logonId, entry.password, entry.deviceName, entry.areaCode,
                     entry.phoneNumber, entry.networkAddress, entry.callbackModem, entry.callbackAreaCode,
                     entry.callbackPhone, entry.callbackAddress};
    // Runs parallel to the list above: a text field added to one must be added to the other at the
    // same place.
    size_t sizes[] = {sizeof entry.name, sizeof entry.logonId, sizeof entry.password, sizeof entry.deviceName,
                      sizeof entry.areaCode, sizeof entry.phoneNumber, sizeof entry.networkAddress,
                      sizeof entry.callbackModem, sizeof entry.callbackAreaCode, sizeof entry.callbackPhone,
                      sizeof entry.callbackAddress};
    for (size_t i = 0; i < sizeof texts / sizeof texts[0]; ++i)
        texts[i][sizes[i] - 1] = '\0';
}

void ClearEntry(AddrBookEntry& entry)
{
    // Called through a volatile pointer, so that clearing a record that is
    // not read again is not left out.
    static void* (*const volatile clear)(void*, int, size_t) = std::memset;
    clear(&entry, 0, sizeof entry);
}

BOOL ReadAddrBookEntry(CAddrBookFile& book, DWORD dwPos, AddrBookEntry& entry)
{
    // A stored record may be shorter than the structure; the fields it does not reach then read as
    // zero.
    ClearEntry(entry);
    if (!book.ReadRecord(dwPos, &entry, sizeof entry))
        return FALSE;
    TerminateEntryTexts(entry);
    return TRUE;
}

namespace {

// The configuration as text, two hex digits a byte; empty while all zero.
CString ModemConfigText(const AddrBookEntry& entry)
{
    const BYTE* config = entry.tapiDevConfig;
    if (std::all_of(config, config + sizeof entry.tapiDevConfig, [](BYTE b) { return b == 0; }))
        return CString();
    static const char kDigits[] = "0123456789ABCDEF";
    // Two digits for each of the 128 bytes and a closing NUL: 257 characters.
    char text[2 * sizeof entry.tapiDevConfig + 1];
    for (size_t i = 0; i < sizeof entry.tapiDevConfig; ++i) {
        // The high half comes first, so 0xA5 becomes "A5".
        text[2 * i] = kDigits[config[i] >> 4];
        text[2 * i + 1] = kDigits[config[i] & 15];
    }
    text[sizeof text - 1] = '\0';
    return CString(text);
}

// Accepts both cases and gives -1 for any other character, which the caller takes as a reason to
// reject the whole text.
int HexDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

void ReadModemConfigText(const CString& text, AddrBookEntry& entry)
{
    if (text.GetLength() != (int)(2 * sizeof entry.tapiDevConfig))
        return;
    // Decoded aside and copied only when complete, so a bad digit near the end cannot leave half a
    // configuration in the entry.
    BYTE config[sizeof entry.tapiDevConfig];
    const char* digits = text;
    for (size_t i = 0; i < sizeof config; ++i) {
        int high = HexDigit(digits[2 * i]), low = HexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            return;
        config[i] = (BYTE)(high << 4 | low);
    }
    std::memcpy(entry.tapiDevConfig, config, sizeof config);
}

} // namespace

void LoadDefaultEntry(CProfileStore& profile, const char* modemName, AddrBookEntry* entry)
{
    if (entry == nullptr)
        return;
    ClearEntry(*entry);
    CString section;
    // Without a section name the entry stays all zero; the built-in defaults of the table are not
    // applied either.
    if (!section.LoadString(IDS_SECTION_DEFAULTS) || section.IsEmpty())
        return;
    const char* modem = modemName != nullptr ? modemName : "";
    BYTE* base = reinterpret_cast<BYTE*>(entry);
    for (const DefaultValue& value : kDefaults) {
        CString name;
        name.LoadString(value.nNameId);
        if (value.kind == kText) {
            // The modem name serves only as the fallback; a device name stored in the profile is
            // preferred.
            CString text = profile.GetProfileString(section, name, value.bModemName ? modem : "");
            SetEntryText(reinterpret_cast<char*>(base + value.offset), value.size, text);
        } else {
            StoreNumber(base, value, (DWORD)profile.GetProfileInt(section, name, (int)value.dwDefault));
        }
    }
    CString configName;
    if (configName.LoadString(IDS_DEF_MODEM_CONFIG))
        ReadModemConfigText(profile.GetProfileString(section, configName, ""), *entry);
    KeepKnownDevice(entry->deviceType, kDeviceNone);
    // A callback accepts fewer kinds than a call does: "none" and the direct cable, though known
    // codes, also fall back to the modem.
    if (entry->callbackVia != kDeviceModem && entry->callbackVia != kDeviceTcpIp && entry->callbackVia != kDeviceSpx)
        entry->callbackVia = kDeviceModem;
}

void SaveDefaultEntry(CProfileStore& profile, const AddrBookEntry* entry)
{
    if (entry == nullptr)
        return;
    CString section;
    if (!section.LoadString(IDS_SECTION_DEFAULTS) || section.IsEmpty())
        return;
    // The caller's entry is const, yet its texts must end inside their fields before they are
    // passed on as C strings.
    AddrBookEntry copy;
    std::memcpy(&copy, entry, sizeof copy);
    TerminateEntryTexts(copy);
    const BYTE* base = reinterpret_cast<const BYTE*>(&copy);
    for (int index : kSaveOrder) {
        const DefaultValue& value = kDefaults[index];
        CString name;
        name.LoadString(value.nNameId);
        if (value.kind == kText)
            profile.WriteProfileString(section, name, reinterpret_cast<const char*>(base + value.offset));
        else
            profile.WriteProfileInt(section, name, (int)FetchNumber(base, value));
    }
    // An all-zero configuration gives an empty text. It is written only over an existing non-empty
    // value, so clearing the configuration takes effect while a profile that never had one gains
    // no entry.
    CString configName, config = ModemConfigText(copy);
    if (configName.LoadString(IDS_DEF_MODEM_CONFIG) &&
        (!config.IsEmpty() || !profile.GetProfileString(section, configName, "").IsEmpty()))
        profile.WriteProfileString(section, configName, config);
    // The copy took the password along with the rest, so it is wiped before the stack space is
    // reused.
    ClearEntry(copy);
}
