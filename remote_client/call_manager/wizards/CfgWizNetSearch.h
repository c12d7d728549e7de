// How long to look for the other computer on a network, 0-999 seconds.
#pragma once

#include "WizardPage.h"

class CCfgWizNetSearch : public CWizardPage {
    DECLARE_DYNCREATE(CCfgWizNetSearch)
public:
    CCfgWizNetSearch();

    int m_nSearchTime;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
