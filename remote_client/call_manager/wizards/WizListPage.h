// A wizard page with one drop-down list whose items come with the page's
// template: the value is the chosen item's index, -1 for none.
#pragma once

#include "WizardPage.h"

class CWizListPage : public CWizardPage {
    DECLARE_DYNAMIC(CWizListPage)
public:
    CWizListPage(UINT nIDTemplate, int nIDList);

    int m_nIndex;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nIDList;
};
