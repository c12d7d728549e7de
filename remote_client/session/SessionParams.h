// Everything a session needs to know about the connection it is to make,
// built afresh for every call from the address entry and the settings.
#pragma once

#include "LinkDriver.h"

// One-byte device types of an address entry; the low six bits pick the
// link driver.
enum DeviceType : BYTE {
    kDeviceCable = 0x80,
    kDeviceModem = 0x81,
    kDeviceTcp = 'F',
    kDeviceSpx = 'C',
};

struct SessionParams {
    char entryName[128];
    char computerName[128];
    LinkParams linkParams;
    DWORD waitForCall;
    char networkAddress[128];
    DWORD fullScreenOnConnect;
    DWORD scaleHostImage;
    DWORD lockHostInput;
    DWORD blankHostScreen;
    DWORD logSessionActivity;
    DWORD logFileTransfers;
    DWORD textQuality;
    DWORD cachedFontsIndex;
    DWORD shortcutKeysToHost;
    DWORD bitmapCacheBytes;
    DWORD countryCode;
    char areaCode[8];
    char phoneNumber[96];
    const char* logonId;   // refers into the caller's entry: copy before it goes
    const char* password;  // likewise; never logged
    DWORD compressionSetting;
    DWORD compressionLevel;
    DWORD crcOn;
    DWORD encryptionOn;
    DWORD maxSearchTime;
    DWORD redialAttempts;
    DWORD redialDelay;
    WORD callbackTimeout;
    BYTE promptForCallback;
    BYTE requestCallback;
    BYTE callbackVia;
    char callbackModem[128];
    char callbackAreaCode[8];
    char callbackPhoneNumber[96];
    char callbackNetworkAddress[128];
    DWORD callbackTcpPort;
    DWORD callbackCountry;
    DWORD reservedValue;
    DWORD helloValue;
    DWORD spxBroadcastRetry;
    DWORD spxResponseWaitTime;
    WORD spxPort;
};

// What the Call Manager hands over: the selected entry's fields and the
// settings that a session uses. Texts may be unterminated within their
// arrays; they are read no further than the array.
struct SessionParamsSource {
    // entry
    char entryName[256];
    BYTE deviceType;
    char deviceName[256];
    char networkAddress[256];
    DWORD tcpPort;
    DWORD baudRate;
    BYTE alwaysConnected;
    BYTE tapiConfig[128];
    DWORD countryCode;
    char areaCode[16];
    char phoneNumber[128];
    const char* logonId;
    const char* password;
    BYTE lockHostInput, blankHostScreen, logSessionActivity, logFileTransfers, useEncryption;
    WORD callbackTimeout;
    BYTE promptForCallback, requestCallback, callbackVia;
    char callbackModem[256];
    char callbackAreaCode[16];
    char callbackPhoneNumber[128];
    char callbackNetworkAddress[256];
    DWORD callbackTcpPort;
    DWORD callbackCountry;
    BYTE waitForCall;
    // settings
    char computerName[256];
    DWORD fullScreenOnConnect, scaleHostImage, textQuality, cachedFontsIndex, shortcutKeysToHost;
    DWORD bitmapCacheIndex;
    DWORD compressionSetting;
    DWORD maxSearchTime, redialAttempts, redialDelay;
    DWORD spxBroadcastRetry, spxResponseWaitTime;
    WORD spxPort;
    DWORD reservedValue, helloValue;  // the two words of data resource 101
};

void BuildSessionParams(const SessionParamsSource& source, SessionParams* params);

DWORD BitmapCacheBytes(DWORD cacheIndex);
DWORD EffectiveCompressionLevel(DWORD setting, BYTE deviceType);

// Copies at most size-1 characters of a text that may lack its terminator
// within sourceSize bytes, and always terminates.
void CopyBoundedText(char* dest, int size, const char* source, int sourceSize);
