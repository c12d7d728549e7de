/*
 * Ties the index member to the drop-down list in both directions.
 */
#include "WizListPage.h"

IMPLEMENT_DYNAMIC(CWizListPage, CWizardPage)

CWizListPage::CWizListPage(UINT nIDTemplate, int nIDList)
    : CWizardPage(nIDTemplate), m_nIndex(-1), m_nIDList(nIDList)
{
}

void CWizListPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, m_nIDList, m_nIndex);
}
