/*
 * Builds the records the client sends during logon, keeps the host's options and settles whether
 * and how the host calls back. KeepHostOptions fills a fixed array that HostNameFromOptions and
 * DecideCallback then read at fixed offsets. DecideCallback produces a CallbackChoice, the type
 * that BuildClientOptionsRecord writes out and ApplyCallbackDevice turns into link parameters.
 * Numbers are written low byte first, and no state is kept between calls.
 */
#include "LogonRecords.h"

#include "ByteReader.h"
#include "Scrambler.h"

#include <cstring>

namespace {

// Bits above the low 16 are dropped: 0x12345 is stored as 45 23.
void PutWord(BYTE* at, DWORD value)
{
    at[0] = (BYTE)value;
    at[1] = (BYTE)(value >> 8);
}

void PutDword(BYTE* at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (BYTE)(value >> (8 * i));
}

// Zero-filled field of `size` bytes holding at most `chars` characters.
void PutText(BYTE* field, int size, int chars, const char* text)
{
    // The field ends in a zero only if chars is below size, as with 127 characters in 128 bytes.
    std::memset(field, 0, size);
    if (!text)
        return;
    int length = 0;
    while (length < chars && text[length])
        ++length;
    std::memcpy(field, text, length);
}

template <int N>
void CopyField(char (&dest)[N], const char* source, int chars)
{
    // Capping at N - 1 keeps a terminating zero in the array whatever count the caller asks for.
    PutText(reinterpret_cast<BYTE*>(dest), N, chars < N - 1 ? chars : N - 1, source);
}

} // namespace

void BuildHello(const SessionParams& params, BYTE hello[kHelloSize])
{
    static const BYTE kTemplate[kHelloSize] = {0x0D, kLogonEsc, kLogonEsc, 'T', 'V', 'R', 'C'};
    std::memcpy(hello, kTemplate, kHelloSize);
    hello[7] = (BYTE)params.crcOn;
    hello[8] = (BYTE)params.compressionLevel;
    hello[9] = (BYTE)params.encryptionOn;
    PutDword(hello + 10, 0);
    PutDword(hello + 14, params.helloValue);
    // An 8-bit sum of the three option bytes and both dwords, so it must follow them. Options 1,
    // 2, 1 with a helloValue of 0x1FF give 4 + 0xFF + 1, which wraps to 4.
    BYTE sum = 0;
    for (int i = 7; i <= 17; ++i)
        sum = (BYTE)(sum + hello[i]);
    hello[18] = sum;
    hello[19] = hello[20] = kLogonEsc;
}

void BuildLogonRecord(const char* computerName, const char* logonId, const char* password,
                      BYTE record[kLogonRecordSize])
{
    record[0] = record[1] = kLogonEsc;
    record[2] = 'I';
    record[3] = 'D';
    // The length counts what follows the six-byte head, not the head itself.
    PutWord(record + 4, kLogonRecordSize - 6);
    PutText(record + 6, 128, 127, computerName);
    PutText(record + 134, 16, kLogonTextChars, logonId);
    PutText(record + 150, 16, kLogonTextChars, password);
    // Comes last because it works on the finished fields; marker, tag and length are left out of
    // it.
    ScrambleBytes(record + 6, nullptr, kLogonRecordSize - 6);
}

void KeepHostOptions(const BYTE* payload, int length, BYTE options[kHostOptionsSize])
{
    // Options the host did not send read as zero afterwards, which DecideCallback relies on.
    std::memset(options, 0, kHostOptionsSize);
    if (length < 2)
        return;
    CByteReader reader(payload, (size_t)length);
    // The host states its own length in the first word, and that word is part of the copy. It is
    // cut to what arrived and then to the array: 40 stated with 30 received keeps at most 30.
    int keep = reader.ReadU16();
    if (keep > length)
        keep = length;
    if (keep > kHostOptionsSize)
        keep = kHostOptionsSize;
    std::memcpy(options, payload, keep);
}

std::string HostNameFromOptions(const BYTE options[kHostOptionsSize])
{
    const char* name = reinterpret_cast<const char*>(options + kHostNameOffset);
    size_t length = 0;
    // A name that fills the array has no terminator, so the array's end must stop the scan too.
    while (length < (size_t)(kHostOptionsSize - kHostNameOffset) && name[length])
        ++length;
    return std::string(name, length);
}

// Returns the whole record length including the head, or 0 with nothing written when size is too
// small. Counts outside their range are clamped, so surplus fonts or cursors are left out without
// an error.
int BuildClientOptionsRecord(const ClientOptionsInput& input, BYTE* record, int size)
{
    int fonts = input.fontCount < 0 ? 0 : (input.fontCount > kMaxLogonFonts ? kMaxLogonFonts : input.fontCount);
    int cursors = input.cursorCount < 0 ? 0
                  : (input.cursorCount > kMaxLogonCursors ? kMaxLogonCursors : input.cursorCount);
    // Three fonts and two cursors add 12 + 4 = 16 bytes to the fixed part.
    int length = kClientOptionsSize + 4 * fonts + 2 * cursors;
    if (size < 6 + length)
        return 0;
    const SessionParams& params = *input.params;
    const CallbackChoice& callback = input.callback;
    std::memset(record, 0, 6 + length);
    record[0] = record[1] = kLogonEsc;
    record[2] = 'O';
    record[3] = 'P';
    PutWord(record + 4, (DWORD)length);
    BYTE* options = record + 6;
    // This size covers the fixed part only, while the length in the head also includes the two
    // lists.
    PutWord(options + 0, kClientOptionsSize);
    // Counted in whole 64 KB units, remainder dropped: 1,000,000 bytes gives 15.
    PutWord(options + 2, params.bitmapCacheBytes / 65536);
    PutWord(options + 4, (DWORD)fonts);
    PutWord(options + 6, 64);
    PutWord(options + 8, params.cachedFontsIndex + 1);
    PutWord(options + 10, (DWORD)cursors);
    options[12] = (BYTE)params.textQuality;
    options[13] = input.lockKeys;
    options[14] = (BYTE)params.lockHostInput;
    options[15] = (BYTE)params.blankHostScreen;
    // Without a callback these fields keep the zeros from the memset above.
    if (callback.requested) {
        options[16] = 1;
        options[17] = callback.device;
        PutDword(options + 24, callback.tcpPort);
        PutDword(options + 28, callback.country);
        PutText(options + 32, 8, 7, callback.areaCode);
        PutText(options + 40, 128, 127, callback.number);
    }
    options[18] = 1;
    options[19] = 0;
    PutDword(options + 20, 0x1000A);
    PutDword(options + 168, 0);
    // The lists follow the fixed part without a gap, fonts first, so the font count is needed to
    // find where the cursors begin.
    BYTE* at = options + kClientOptionsSize;
    for (int i = 0; i < fonts; ++i, at += 4)
        PutDword(at, input.fontIds[i]);
    for (int i = 0; i < cursors; ++i, at += 2)
        PutWord(at, input.cursorSignatures[i]);
    return 6 + length;
}

// Leaves choice untouched when it returns false. On success it sets neither requested nor tcpPort,
// which DecideCallback has filled in beforehand.
bool LoadStoredCallback(const SessionParams& params, CallbackChoice* choice)
{
    const char* number = nullptr;
    switch (params.callbackVia) {
    case kDeviceModem:
        if (!params.callbackPhoneNumber[0] || params.callbackCountry == 0)
            return false;
        number = params.callbackPhoneNumber;
        break;
    case kDeviceTcp:
        if (!params.callbackNetworkAddress[0] || params.callbackTcpPort == 0)
            return false;
        number = params.callbackNetworkAddress;
        break;
    case kDeviceSpx:
        number = params.computerName;
        break;
    default:
        return false;
    }
    choice->device = params.callbackVia;
    choice->country = params.callbackCountry;
    CopyField(choice->areaCode, params.callbackAreaCode, 7);
    CopyField(choice->number, number, 127);
    return true;
}

CallbackDecision DecideCallback(const SessionParams& params, const BYTE hostOptions[kHostOptionsSize],
                                CallbackChoice* choice)
{
    std::memset(choice, 0, sizeof *choice);
    BYTE mode = hostOptions[kHostCallbackModeOffset];
    // A host that requires callback overrides the user's setting; one that merely offers it gets a
    // callback only if the user asked.
    bool requested = mode == kCallbackRequired || (mode == kCallbackAvailable && params.requestCallback);
    if (!requested)
        return kNoCallback;
    choice->requested = 1;
    choice->tcpPort = params.callbackTcpPort;
    // The host has fixed the device, so number, area code and country stay empty.
    if (hostOptions[kHostClientChoosesOffset] == 0) {
        choice->device = hostOptions[kHostCallbackDeviceOffset];
        return kCallbackSettled;
    }
    // The order matters: stored details are loaded only if the user requested callback and wants
    // no prompt. Otherwise the choice goes back with just requested and tcpPort set.
    if (params.promptForCallback || !params.requestCallback || !LoadStoredCallback(params, choice))
        return kCallbackAskUser;
    return kCallbackSettled;
}

// Returns whether the device type changed, but rewrites the other settings either way. BuildHello
// reads crcOn and compressionLevel, so a hello built before this call carries the old values.
bool ApplyCallbackDevice(SessionParams* params, const CallbackChoice& choice)
{
    LinkParams& link = params->linkParams;
    // Has to be compared before the next statement overwrites the old type.
    bool changed = choice.device != link.deviceType;
    link.deviceType = choice.device;
    if (choice.device == kDeviceSpx) {
        PutWord(link.deviceArea + 0, params->spxPort);
        PutWord(link.deviceArea + 2, 2);
        PutDword(link.deviceArea + 4, params->spxBroadcastRetry);
        PutDword(link.deviceArea + 8, params->spxResponseWaitTime);
    }
    if (choice.device == kDeviceSpx || choice.device == kDeviceTcp) {
        link.tcpPort = choice.tcpPort;
        CopyField(link.deviceName, choice.number, 127);
        params->crcOn = 0;
    } else {
        // For other devices the name is the local modem; the number in choice is not used here.
        CopyField(link.deviceName, params->callbackModem, 127);
        params->crcOn = 1;
    }
    params->compressionLevel = EffectiveCompressionLevel(params->compressionSetting, choice.device);
    return changed;
}

DWORD CallbackDropWaitMs(BYTE deviceType)
{
    return deviceType == kDeviceTcp ? 1000 : 15000;
}

void WipeBytes(void* data, size_t size)
{
    // Volatile keeps the compiler from dropping these writes when the memory is not read again.
    volatile BYTE* p = static_cast<volatile BYTE*>(data);
    for (size_t i = 0; i < size; ++i)
        p[i] = 0;
}
