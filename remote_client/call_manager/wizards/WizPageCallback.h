// Whether the other computer calls back: 0 yes, 1 no (on to the last page).
#pragma once

#include "WizChoicePage.h"

class CWizPageCallback : public CWizChoicePage {
    DECLARE_DYNCREATE(CWizPageCallback)
public:
    CWizPageCallback();
    LRESULT OnWizardNext() override;
};
