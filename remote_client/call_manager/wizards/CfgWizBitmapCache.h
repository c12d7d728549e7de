// The bitmap cache size, as an index into None, 256K .. 4096K.
#pragma once

#include "WizListPage.h"

class CCfgWizBitmapCache : public CWizListPage {
    DECLARE_DYNCREATE(CCfgWizBitmapCache)
public:
    CCfgWizBitmapCache();
};
