// The name of the computer to reach over SPX: not empty (checked on Next
// and on Finish); it is kept as the entry's network address.
#pragma once

#include "WizAddressPage.h"

class CWizPageConnectSPX : public CWizAddressPage {
    DECLARE_DYNCREATE(CWizPageConnectSPX)
public:
    CWizPageConnectSPX();

    CString m_strDeviceName;
    CString m_strComputerName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL CheckAddress(BOOL bFinish) override;
};
