// The number of fonts to cache, minus one.
#pragma once

#include "WizListPage.h"

class CCfgWizFontCache : public CWizListPage {
    DECLARE_DYNCREATE(CCfgWizFontCache)
public:
    CCfgWizFontCache();
};
