// The configuration wizard's last page: 0 runs the Address Entry Wizard
// next, 1 returns to the main window.
#pragma once

#include "WizChoicePage.h"

class CCfgWizFinish : public CWizChoicePage {
    DECLARE_DYNCREATE(CCfgWizFinish)
public:
    CCfgWizFinish();
};
