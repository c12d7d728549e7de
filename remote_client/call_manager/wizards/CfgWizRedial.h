// How often to redial (0-999) and how many seconds to wait between tries
// (0-999).
#pragma once

#include "WizardPage.h"

class CCfgWizRedial : public CWizardPage {
    DECLARE_DYNCREATE(CCfgWizRedial)
public:
    CCfgWizRedial();

    int m_nAttempts;
    int m_nDelay;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// The spin buttons of the settings pages: 0 to 999, wrapping.
void SetSettingSpinRange(CWnd* pPage, int nIDSpin);
