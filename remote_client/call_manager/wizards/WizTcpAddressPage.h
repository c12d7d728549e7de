// A TCP/IP address with its port, the port set by "Advanced...".
#pragma once

#include "WizAddressPage.h"

class CWizTcpAddressPage : public CWizAddressPage {
    DECLARE_DYNAMIC(CWizTcpAddressPage)
public:
    CWizTcpAddressPage(UINT nIDTemplate, UINT nNextPage, BOOL bOffersFinish);

    CString m_strAddress;
    DWORD m_nPort;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// "TCP/IP Port" on a port: the default 5414 or another; TRUE on OK, the
// port then replaced.
BOOL EditTcpPort(DWORD& nPort);
