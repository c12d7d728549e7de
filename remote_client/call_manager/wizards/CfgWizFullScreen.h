// Full screen on connecting: 0 yes, 1 no.
#pragma once

#include "WizChoicePage.h"

class CCfgWizFullScreen : public CWizChoicePage {
    DECLARE_DYNCREATE(CCfgWizFullScreen)
public:
    CCfgWizFullScreen();
};
