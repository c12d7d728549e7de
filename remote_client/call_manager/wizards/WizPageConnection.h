// How to reach the other computer: modem, TCP/IP, SPX or a direct cable.
// Modem is greyed when TAPI offers no line. Next goes to the chosen way's
// page and sets the entry's device type.
#pragma once

#include "WizChoicePage.h"

class CWizPageConnection : public CWizChoicePage {
    DECLARE_DYNCREATE(CWizPageConnection)
public:
    CWizPageConnection();

    BYTE m_deviceType;
    DWORD m_nTapiLines;

    LRESULT OnWizardNext() override;

protected:
    BOOL OnInitDialog() override;
};
