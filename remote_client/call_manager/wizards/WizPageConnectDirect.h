// The serial port of a direct cable.
#pragma once

#include "WizDevicePage.h"

class CWizPageConnectDirect : public CWizDevicePage {
    DECLARE_DYNCREATE(CWizPageConnectDirect)
public:
    CWizPageConnectDirect();
};
