// Data compression: Default, None, Light, Maximum.
#pragma once

#include "WizListPage.h"

class CCfgWizDataCompression : public CWizListPage {
    DECLARE_DYNCREATE(CCfgWizDataCompression)
public:
    CCfgWizDataCompression();
};
