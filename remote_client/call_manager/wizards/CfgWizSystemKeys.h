// Where Windows shortcut keys go: 0 the other computer, 1 this one.
#pragma once

#include "WizChoicePage.h"

class CCfgWizSystemKeys : public CWizChoicePage {
    DECLARE_DYNCREATE(CCfgWizSystemKeys)
public:
    CCfgWizSystemKeys();
};
