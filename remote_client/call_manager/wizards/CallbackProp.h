// "Callback": whether the other computer calls back, after how long, and
// how: asked at each call, or always the modem number or TCP/IP address
// given here. The controls follow the choices as they are made.
#pragma once

#include "CountryList.h"
#include "PropertySheet.h"

class CCallbackProp : public CPropertyPage {
    DECLARE_DYNCREATE(CCallbackProp)
public:
    CCallbackProp();

    DWORD m_dwCountryId;
    int m_nRequest;
    int m_nPrompt;
    int m_nVia;
    CString m_strAreaCode;
    CString m_strPhone;
    CString m_strCountry;
    CString m_strNetworkAddress;
    CString m_strModem;
    int m_nTimeout;
    DWORD m_nTcpPort;

    BOOL OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Reads the controls and enables and shows them by the choices.
    void UpdateControls();

    CCountryList m_countries;
};
