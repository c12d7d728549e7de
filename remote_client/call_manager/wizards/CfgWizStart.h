// The configuration wizard's welcome.
#pragma once

#include "WizardPage.h"

class CCfgWizStart : public CWizardPage {
    DECLARE_DYNCREATE(CCfgWizStart)
public:
    CCfgWizStart();
};
