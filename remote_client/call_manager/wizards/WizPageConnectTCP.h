// The TCP/IP address (a host name or a dotted number) to call: not empty
// (checked on Next and on Finish).
#pragma once

#include "WizTcpAddressPage.h"

class CWizPageConnectTCP : public CWizTcpAddressPage {
    DECLARE_DYNCREATE(CWizPageConnectTCP)
public:
    CWizPageConnectTCP();

    CString m_strDeviceName;

protected:
    BOOL OnInitDialog() override;
    BOOL CheckAddress(BOOL bFinish) override;
};
