/*
 * Flattens one address entry and its settings into the SessionParams block of a single call.
 * BuildSessionParams zeroes the block, copies the texts through a bounded copy, lets the device
 * type decide which link fields are filled, and then derives the few values that are not plain
 * copies, such as the cache size, the compression level and the CRC switch. Fields that the device
 * type does not use stay zero. The logon texts are passed on as pointers, so the source's strings
 * must outlive their use.
 */
#include "SessionParams.h"

#include <cstring>

namespace {

// Indexed by the stored setting: 0 gives 0 bytes, 3 gives 1048576.
const DWORD kBitmapCacheSizes[6] = {0, 262144, 524288, 1048576, 2097152, 4194304};
constexpr DWORD kDefaultBitmapCacheIndex = 5;

// Takes both sizes from the array types, so a 256-byte source going into a 128-byte field is cut
// at 127 characters.
template <int N, int M>
void CopyText(char (&dest)[N], const char (&source)[M])
{
    CopyBoundedText(dest, N, source, M);
}

void PutWord(BYTE* at, WORD value)
{
    // Low byte first on every machine: 0x1234 is stored as 34 12.
    at[0] = (BYTE)value;
    at[1] = (BYTE)(value >> 8);
}

void PutDword(BYTE* at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (BYTE)(value >> (8 * i));
}

void FillSerialSettings(LinkParams& link, const SessionParamsSource& source)
{
    static const BYTE kSerial[8] = {1, 1, 0, 0, 8, 0, 0, 3};
    std::memcpy(link.serialSettings, kSerial, sizeof kSerial);
    // An always connected entry changes the first two bytes together from 1 to 5; the other six
    // stay as in the table.
    if (source.alwaysConnected)
        link.serialSettings[0] = link.serialSettings[1] = 5;
    link.baudRate = source.baudRate;
}

void FillSpxArea(LinkParams& link, const SessionParamsSource& source)
{
    // Laid out by byte offset: the port at 0, the constant 2 at 2, and two DWORDs at 4 and 8.
    PutWord(link.deviceArea + 0, source.spxPort);
    PutWord(link.deviceArea + 2, 2);
    PutDword(link.deviceArea + 4, source.spxBroadcastRetry);
    PutDword(link.deviceArea + 8, source.spxResponseWaitTime);
}

void FillDeviceParts(SessionParams* params, const SessionParamsSource& source)
{
    LinkParams& link = params->linkParams;
    // The link's deviceName holds this computer's name on network links, but the entry's own
    // device on modem and cable links. An unknown type fills in nothing.
    switch (source.deviceType) {
    case kDeviceSpx:
        FillSpxArea(link, source);
        [[fallthrough]];  // SPX names the client and the host like TCP/IP
    case kDeviceTcp:
        CopyText(link.deviceName, source.computerName);
        CopyText(params->networkAddress, source.networkAddress);
        break;
    case kDeviceModem:
        // The count is the destination's size, so deviceArea must not grow beyond the 128 bytes of
        // tapiConfig.
        std::memcpy(link.deviceArea, source.tapiConfig, sizeof link.deviceArea);
        params->countryCode = source.countryCode;
        CopyText(params->areaCode, source.areaCode);
        CopyText(params->phoneNumber, source.phoneNumber);
        CopyText(link.deviceName, source.deviceName);
        FillSerialSettings(link, source);
        break;
    case kDeviceCable:
        CopyText(link.deviceName, source.deviceName);
        FillSerialSettings(link, source);
        break;
    default:
        break;
    }
}

} // namespace

void CopyBoundedText(char* dest, int size, const char* source, int sourceSize)
{
    int length = 0;
    // The index is checked before the character is read, so an unterminated source is never read
    // past sourceSize.
    while (length < size - 1 && length < sourceSize && source[length])
        ++length;
    std::memcpy(dest, source, length);
    // Clears the whole tail, not just one byte. The size must be at least 1 for a terminator to
    // fit.
    std::memset(dest + length, 0, size - length);
}

DWORD BitmapCacheBytes(DWORD cacheIndex)
{
    // Only 0..5 are ever stored; anything else gets the default size.
    if (cacheIndex >= 6)
        cacheIndex = kDefaultBitmapCacheIndex;
    return kBitmapCacheSizes[cacheIndex];
}

DWORD EffectiveCompressionLevel(DWORD setting, BYTE deviceType)
{
    // Settings and levels are different scales. Setting 0 depends on the link: level 0 on TCP/IP
    // and SPX, level 3 on others. Setting 1 is level 0 everywhere, and anything above 2 gives 3.
    switch (setting) {
    case 0: return (deviceType == kDeviceTcp || deviceType == kDeviceSpx) ? 0 : 3;
    case 1: return 0;
    case 2: return 2;
    default: return 3;
    }
}

void BuildSessionParams(const SessionParamsSource& source, SessionParams* params)
{
    // Must come first, because FillDeviceParts writes the fields of one device type only.
    std::memset(params, 0, sizeof *params);
    CopyText(params->entryName, source.entryName);
    CopyText(params->computerName, source.computerName);

    LinkParams& link = params->linkParams;
    link.tcpPort = source.tcpPort;
    link.deviceType = source.deviceType;
    FillDeviceParts(params, source);

    params->waitForCall = source.waitForCall ? 1 : 0;
    params->fullScreenOnConnect = source.fullScreenOnConnect;
    params->scaleHostImage = source.scaleHostImage;
    params->lockHostInput = source.lockHostInput;
    params->blankHostScreen = source.blankHostScreen;
    params->logSessionActivity = source.logSessionActivity;
    params->logFileTransfers = source.logFileTransfers;
    params->textQuality = source.textQuality;
    params->cachedFontsIndex = source.cachedFontsIndex;
    params->shortcutKeysToHost = source.shortcutKeysToHost;
    params->bitmapCacheBytes = BitmapCacheBytes(source.bitmapCacheIndex);
    params->logonId = source.logonId;
    params->password = source.password;
    params->compressionSetting = source.compressionSetting;
    params->compressionLevel = EffectiveCompressionLevel(source.compressionSetting, source.deviceType);
    params->crcOn = (source.deviceType == kDeviceCable || source.deviceType == kDeviceModem) ? 1 : 0;
    params->encryptionOn = source.useEncryption;
    params->maxSearchTime = source.maxSearchTime;
    params->redialAttempts = source.redialAttempts;
    params->redialDelay = source.redialDelay;
    params->callbackTimeout = source.callbackTimeout;
    params->promptForCallback = source.promptForCallback;
    params->requestCallback = source.requestCallback;
    params->callbackVia = source.callbackVia;
    CopyText(params->callbackModem, source.callbackModem);
    CopyText(params->callbackAreaCode, source.callbackAreaCode);
    CopyText(params->callbackPhoneNumber, source.callbackPhoneNumber);
    CopyText(params->callbackNetworkAddress, source.callbackNetworkAddress);
    params->callbackTcpPort = source.callbackTcpPort;
    params->callbackCountry = source.callbackCountry;
    params->reservedValue = source.reservedValue;
    params->helloValue = source.helloValue;
    params->spxBroadcastRetry = source.spxBroadcastRetry;
    params->spxResponseWaitTime = source.spxResponseWaitTime;
    params->spxPort = source.spxPort;
}
