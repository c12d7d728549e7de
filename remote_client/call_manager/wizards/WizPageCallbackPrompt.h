// Callback details asked for at each call (0, on to the last page) or given now (1).
#pragma once

#include "WizChoicePage.h"

class CWizPageCallbackPrompt : public CWizChoicePage {
    DECLARE_DYNCREATE(CWizPageCallbackPrompt)
public:
    CWizPageCallbackPrompt();
    LRESULT OnWizardNext() override;
};
