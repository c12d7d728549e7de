/*
 * Keeps a radio group and its index in step, and reads it on Finish.
 */
#include "WizChoicePage.h"

IMPLEMENT_DYNAMIC(CWizChoicePage, CWizardPage)

CWizChoicePage::CWizChoicePage(UINT nIDTemplate, int nIDFirstRadio)
    : CWizardPage(nIDTemplate), m_nChoice(-1), m_nIDFirstRadio(nIDFirstRadio)
{
}

void CWizChoicePage::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Radio(pDX, m_nIDFirstRadio, m_nChoice);
}

BOOL CWizChoicePage::OnWizardFinish()
{
    // A failed read stops here, before the base sees Finish.
    return ReadChoice() && CWizardPage::OnWizardFinish();
}
