// "Connection": the device to call with, picked from a list of every device
// this computer offers, and the fields of its type (telephone number, TCP/IP
// address, SPX name or cable settings). Properties opens the modem's own
// configuration on the entry's configuration block, edited in place.
#pragma once

#include "CountryList.h"
#include "PropertySheet.h"

#include <set>

class CDialDirDevice : public CPropertyPage {
    DECLARE_DYNCREATE(CDialDirDevice)
public:
    CDialDirDevice();
    ~CDialDirDevice() override;

    CString m_strDeviceName;
    BYTE m_deviceType;
    BYTE* m_pModemConfig;        // the entry's block, or null
    DWORD m_nModemConfigSize;
    DWORD m_dwBaudRate;
    DWORD m_dwCountryId;
    CString m_strAreaCode;
    CString m_strNetworkAddress;
    CString m_strPhone;
    CString m_strCountry;
    int m_nIgnoreCarrier;
    DWORD m_nTcpPort;

    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void ShowControlsOfType();
    void OnDeviceChanged(int nItem, BOOL bSelected);

    CCountryList m_countries;
    HIMAGELIST m_hImages;
};

// Shows the controls of the set that are in `shown` and hides the others.
void ShowControlSet(HWND hPage, const std::set<int>& all, const std::set<int>& shown);
