// How the other computer calls back: 0 modem, 1 TCP/IP, 2 SPX.
#pragma once

#include "WizChoicePage.h"

class CWizPageCallbackVia : public CWizChoicePage {
    DECLARE_DYNCREATE(CWizPageCallbackVia)
public:
    CWizPageCallbackVia();
    LRESULT OnWizardNext() override;
};
