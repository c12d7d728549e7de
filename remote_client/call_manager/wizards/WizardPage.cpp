#include "WizardPage.h"

#include "WizardSheet.h"

IMPLEMENT_DYNCREATE(CWizardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CWizardPage, CPropertyPage)
END_MESSAGE_MAP()

CWizardPage::CWizardPage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption), m_nPageId(nIDTemplate)
{
    m_psp.dwFlags &= ~PSP_HASHELP;
}

CWizardPage::~CWizardPage()
{
}

CWizardSheet* CWizardPage::GetWizard() const
{
    return dynamic_cast<CWizardSheet*>(GetSheet());
}

void CWizardPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
}

BOOL CWizardPage::OnSetActive()
{
    CWizardSheet* pSheet = GetWizard();
    if (pSheet == NULL)
        return CPropertyPage::OnSetActive();
    pSheet->RecordVisit(m_nPageId);
    WizardButtons buttons = ChooseWizardButtons(pSheet->GetPageIndex(this), pSheet->GetPageCount(),
                                                pSheet->IsFinishAllowed());
    pSheet->SetWizardButtons(buttons.dwFlags);
    BOOL bResult = CPropertyPage::OnSetActive();
    pSheet->SetFinishButton(buttons.bFinishShown, buttons.dwFlags);
    return bResult;
}

LRESULT CWizardPage::OnWizardBack()
{
    // Back is told to the page before it may refuse to be left: the history
    // stays as it is until the page before shows (and trims it).
    CWizardSheet* pSheet = GetWizard();
    return pSheet != NULL ? (LRESULT)pSheet->PreviousPage() : 0;
}
