// The address entry wizard's last page: 0 connects at once, 1 returns.
#pragma once

#include "WizChoicePage.h"

class CWizPageFinish : public CWizChoicePage {
    DECLARE_DYNCREATE(CWizPageFinish)
public:
    CWizPageFinish();
};
