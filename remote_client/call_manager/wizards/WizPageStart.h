// The address entry wizard's welcome.
#pragma once

#include "WizardPage.h"

class CWizPageStart : public CWizardPage {
    DECLARE_DYNCREATE(CWizPageStart)
public:
    CWizPageStart();
};
