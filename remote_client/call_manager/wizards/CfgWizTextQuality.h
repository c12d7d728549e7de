// Text quality: Low, Medium, High.
#pragma once

#include "WizListPage.h"

class CCfgWizTextQuality : public CWizListPage {
    DECLARE_DYNCREATE(CCfgWizTextQuality)
public:
    CCfgWizTextQuality();
};
