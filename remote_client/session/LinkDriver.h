// The interface of the link-driver libraries: one DLL per kind of
// connection, loaded by file name and bound by ordinal. Shared by the link
// layer, the drivers we ship for testing and the test host.
#pragma once

#include "WinTypes.h"

#ifdef _WIN32
#define LINK_CALL __stdcall
typedef HWND LinkWindow;
#else
#define LINK_CALL
typedef void* LinkWindow;
#endif

#pragma pack(push, 1)

// The connection half of the session parameter block; copied unchanged as
// the head of the open block, so its bytes are an interface.
struct LinkParams {
    BYTE zero0[32];
    DWORD tcpPort;
    BYTE zero1[12];
    DWORD baudRate;
    BYTE deviceType;
    BYTE zero2[3];
    BYTE serialSettings[8];
    BYTE zero3[4];
    char deviceName[128];
    BYTE deviceArea[128];
};
static_assert(sizeof(LinkParams) == 324, "link parameters are 324 bytes");

struct LinkOpenBlock {
    LinkParams params;
    DWORD receiveBufferSize;
    DWORD transmitBufferSize;
    HANDLE connectedEvent;
    HANDLE dataAvailableEvent;
    HANDLE fourthEvent;
    HANDLE lostEvent;
    char networkAddress[128];
    DWORD countryCode;
    char areaCode[8];
    char phoneNumber[96];
    LinkWindow statusWindow;
    DWORD maxSearchTime;
    DWORD redialAttempts;
    DWORD redialDelay;
};
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(LinkOpenBlock) == 600, "the open block is 600 bytes");
#endif

#pragma pack(pop)

// Driver flags, bytes waiting to be read, bytes still queued for sending.
struct LinkStatus {
    DWORD flags;
    DWORD bytesWaiting;
    DWORD bytesQueued;
};

enum LinkOpenMode { kLinkModeWait = 1, kLinkModeCall = 2 };

// Write flag: 1 for raw data and frame headers, 0 for frame payload.
enum LinkWriteFlag { kLinkWritePayload = 0, kLinkWriteHeader = 1 };

// Posted by the drivers to the status window of the open block.
constexpr UINT kWmUser = 0x0400;
constexpr UINT WM_RC_DIAL_STATUS = kWmUser + 0x40B;
constexpr UINT WM_RC_NETWORK_STATUS = kWmUser + 0x411;
enum DialStatus {
    kDialTone = 0, kDialling = 1, kRemoteRinging = 2, kRinging = 3, kAnswering = 4,
    kRedial = 5, kDialEnded = 6
};
enum DialEnd { kDialEndBusy = 0, kDialEndTimeout = 1, kDialEndFailed = 2 };
enum NetworkStatus { kNoHostFound = 7, kHostInUse = 8 };

// Entry points, ordinals 1 to 9 in order.
typedef void* (LINK_CALL* LinkCreateProc)();
typedef void (LINK_CALL* LinkDestroyProc)(void* handle);
typedef int (LINK_CALL* LinkOpenProc)(void* handle, int mode, LinkOpenBlock* block);
typedef int (LINK_CALL* LinkCloseProc)(void* handle);
typedef int (LINK_CALL* LinkReadProc)(void* handle, BYTE* buffer, int maxCount);
typedef int (LINK_CALL* LinkWriteProc)(void* handle, const BYTE* buffer, int count, int flag);
typedef int (LINK_CALL* LinkStatusProc)(void* handle, LinkStatus* status);
typedef int (LINK_CALL* LinkResetProc)(void* handle);
typedef int (LINK_CALL* LinkReservedProc)(void* handle);

struct LinkDriverEntries {
    LinkCreateProc create;
    LinkDestroyProc destroy;
    LinkOpenProc open;
    LinkCloseProc close;
    LinkReadProc read;
    LinkWriteProc write;
    LinkStatusProc status;
    LinkResetProc reset;
    LinkReservedProc reserved;
};
constexpr int kLinkDriverOrdinals = 9;

// How the link finds a driver library: the Win32 loader on Windows, a table
// of in-process drivers in tests.
struct LinkDriverLoader {
    void* (*load)(const char* fileName);
    void* (*entry)(void* module, int ordinal);
    void (*release)(void* module);
    DWORD (*lastError)();
};

// File names by driver index (device type AND 0x3F).
constexpr int kLinkDriverCount = 7;
extern const char* const kLinkDriverFileNames[kLinkDriverCount];

// The loader of this platform; on the native tree every load fails.
const LinkDriverLoader* SystemLinkDriverLoader();
