// The address entry wizard's rules that need no window: the connection
// choice and the device types, the data rates of a direct cable, and where
// Next goes from the pages that choose.
#pragma once

#include "String.h"
#include "WinTypes.h"

// Connection radio indexes, in the group's order.
enum ConnectionChoice { kConnectModem = 0, kConnectTcpIp = 1, kConnectSpx = 2, kConnectDirect = 3 };

// The radio for an entry's device type; with no TAPI lines a modem entry
// is offered TCP/IP.
int ConnectionChoiceForDevice(BYTE deviceType, DWORD nTapiLines);
BYTE DeviceForConnectionChoice(int nChoice);
// The page that asks for the chosen connection's address, or 0.
UINT PageForConnectionChoice(int nChoice);

// Callback via: 0 modem, 1 TCP/IP, 2 SPX.
int CallbackViaChoice(BYTE callbackVia);
BYTE CallbackViaDevice(int nChoice);
UINT PageForCallbackVia(int nChoice);

struct DataRate {
    const char* text;
    DWORD value;
};
extern const DataRate kDataRates[8];
// The row of the rate, or -1 when it is none of the eight.
int DataRateRow(DWORD baudRate);

// Blanks at the end (and, for both, at the start) of a typed name.
void TrimTrailingBlanks(CString& text);
void TrimBlanks(CString& text);
