// Scaling the other computer's screen into the window: 0 yes, 1 no.
#pragma once

#include "WizChoicePage.h"

class CCfgWizScaleScreen : public CWizChoicePage {
    DECLARE_DYNCREATE(CCfgWizScaleScreen)
public:
    CCfgWizScaleScreen();
};
