// The configuration wizard's welcome at the program's first start.
#pragma once

#include "WizardPage.h"

class CCfgWizFirstStart : public CWizardPage {
    DECLARE_DYNCREATE(CCfgWizFirstStart)
public:
    CCfgWizFirstStart();
};
