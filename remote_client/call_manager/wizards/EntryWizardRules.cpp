/*
 * Translates between the device types an entry stores, the radio indexes the wizard shows and the
 * page that Next leads to. The lookup arrays follow the order of ConnectionChoice, so a new
 * connection needs an element in each array and a wider range check.
 */
#include "EntryWizardRules.h"

#include "AddrBookEntry.h"
#include "resources/WizardResource.h"

// A rate's position is also its list row: DataRateRow(9600) gives 3.
const DataRate kDataRates[8] = {
    {"1200", 1200},     {"2400", 2400},     {"4800", 4800},     {"9600", 9600},
    {"19,200", 19200},  {"38,400", 38400},  {"57,600", 57600},  {"115,200", 115200},
};

int ConnectionChoiceForDevice(BYTE deviceType, DWORD nTapiLines)
{
    switch (deviceType) {
    case kDeviceSpx:
        return kConnectSpx;
    case kDeviceTcpIp:
        return kConnectTcpIp;
    case kDeviceDirectCable:
        return kConnectDirect;
    default:
        return nTapiLines == 0 ? (int)kConnectTcpIp : (int)kConnectModem;
    }
}

BYTE DeviceForConnectionChoice(int nChoice)
{
    static const BYTE kDevices[] = {kDeviceModem, kDeviceTcpIp, kDeviceSpx, kDeviceDirectCable};
    // The range check lets -1, a group without a selection, give kDeviceNone instead of indexing
    // before the array.
    return nChoice >= 0 && nChoice < 4 ? kDevices[nChoice] : (BYTE)kDeviceNone;
}

UINT PageForConnectionChoice(int nChoice)
{
    static const UINT kPages[] = {IDD_WIZ_MODEM, IDD_WIZ_TCP, IDD_WIZ_SPX, IDD_WIZ_DIRECT};
    return nChoice >= 0 && nChoice < 4 ? kPages[nChoice] : 0;
}

int CallbackViaChoice(BYTE callbackVia)
{
    return callbackVia == kDeviceSpx ? 2 : callbackVia == kDeviceTcpIp ? 1 : 0;
}

BYTE CallbackViaDevice(int nChoice)
{
    return nChoice == 2 ? kDeviceSpx : nChoice == 1 ? kDeviceTcpIp : kDeviceModem;
}

UINT PageForCallbackVia(int nChoice)
{
    // SPX has no callback address page, so choice 2 goes straight to the last page, as does -1.
    return nChoice == 0 ? IDD_WIZ_CALLBACK_PHONE : nChoice == 1 ? IDD_WIZ_CALLBACK_TCP : IDD_WIZ_FINISH;
}

int DataRateRow(DWORD baudRate)
{
    for (int i = 0; i < 8; ++i) {
        if (kDataRates[i].value == baudRate)
            return i;
    }
    return -1;
}

void TrimTrailingBlanks(CString& text)
{
    text.TrimRight(' ');
}

void TrimBlanks(CString& text)
{
    text.TrimRight(' ');
    text.TrimLeft(' ');
}
