/*
 * Exchanges the search time with an edit field whose spin button is given its range when the
 * dialog opens.
 */
#include "CfgWizNetSearch.h"

#include "CfgWizRedial.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizNetSearch, CWizardPage)

CCfgWizNetSearch::CCfgWizNetSearch() : CWizardPage(IDD_CFG_NET_SEARCH), m_nSearchTime(-1)
{
}

BOOL CCfgWizNetSearch::OnInitDialog()
{
    BOOL bResult = CWizardPage::OnInitDialog();
    SetSettingSpinRange(this, IDC_SEARCH_TIME_SPIN);
    return bResult;
}

void CCfgWizNetSearch::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SEARCH_TIME, m_nSearchTime);
    // Comes right after its DDX_Text, so a refusal returns to that field.
    DDV_MinMaxInt(pDX, m_nSearchTime, 0, 999);
}
