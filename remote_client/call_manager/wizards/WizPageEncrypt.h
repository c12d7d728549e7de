// Whether the session's data are encrypted: 0 yes, 1 no.
#pragma once

#include "WizChoicePage.h"

class CWizPageEncrypt : public CWizChoicePage {
    DECLARE_DYNCREATE(CWizPageEncrypt)
public:
    CWizPageEncrypt();
};
