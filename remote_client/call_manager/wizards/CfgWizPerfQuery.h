// Whether to go through the four performance pages: 0 yes, 1 no (straight
// on to the last page).
#pragma once

#include "WizChoicePage.h"

class CCfgWizPerfQuery : public CWizChoicePage {
    DECLARE_DYNCREATE(CCfgWizPerfQuery)
public:
    CCfgWizPerfQuery();

    LRESULT OnWizardNext() override;
};
