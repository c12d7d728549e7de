// The modem (a TAPI data line) to call with.
#pragma once

#include "WizDevicePage.h"

class CWizPageConnectModem : public CWizDevicePage {
    DECLARE_DYNCREATE(CWizPageConnectModem)
public:
    CWizPageConnectModem();
};
