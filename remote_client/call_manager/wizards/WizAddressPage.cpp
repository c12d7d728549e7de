/*
 * Tells leaving by Next from leaving by Back with a flag: OnWizardNext runs first and sets it, and
 * OnKillActive then decides whether to check the address.
 */
#include "WizAddressPage.h"

#include "WizardSheet.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNAMIC(CWizAddressPage, CEntryWizardPage)

CWizAddressPage::CWizAddressPage(UINT nIDTemplate, UINT nNextPage, BOOL bOffersFinish)
    : CEntryWizardPage(nIDTemplate), m_bLeftByNext(FALSE), m_nNextPage(nNextPage), m_bOffersFinish(bOffersFinish)
{
}

BOOL CWizAddressPage::OnSetActive()
{
    // Before the base lays out the buttons, so Finish shows at once.
    CWizardSheet* pSheet = GetWizard();
    if (m_bOffersFinish && pSheet != nullptr)
        pSheet->SetFinishAllowed(TRUE);
    return CEntryWizardPage::OnSetActive();
}

LRESULT CWizAddressPage::OnWizardNext()
{
    m_bLeftByNext = TRUE;
    return (LRESULT)m_nNextPage;
}

BOOL CWizAddressPage::OnKillActive()
{
    if (!m_bLeftByNext) {
        CWizardSheet* pSheet = GetWizard();
        if (m_bOffersFinish && pSheet != nullptr)
            pSheet->SetFinishAllowed(FALSE);
        return CEntryWizardPage::OnKillActive();
    }
    // Cleared before the check, so that Back after a refused Next is not mistaken for another
    // Next.
    m_bLeftByNext = FALSE;
    return CheckAddress(FALSE);
}

BOOL CWizAddressPage::OnWizardFinish()
{
    m_bLeftByNext = FALSE;
    // Calls CWizardPage directly, because the version in CEntryWizardPage would read the controls
    // a second time.
    return CheckAddress(TRUE) && CWizardPage::OnWizardFinish();
}

BOOL CWizAddressPage::CheckAddress(BOOL)
{
    return UpdateData(TRUE);
}
