/*
 * Exchanges the two redial numbers with their edit fields, and supplies the spin range helper that
 * other settings pages call too.
 */
#include "CfgWizRedial.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizRedial, CWizardPage)

void SetSettingSpinRange(CWnd* pPage, int nIDSpin)
{
    HWND hSpin = ::GetDlgItem(pPage->GetSafeHwnd(), nIDSpin);
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high one; a missing
    // control is skipped.
    if (hSpin != NULL)
        ::SendMessage(hSpin, UDM_SETRANGE, 0, MAKELPARAM(999, 0));
}

CCfgWizRedial::CCfgWizRedial() : CWizardPage(IDD_CFG_REDIAL), m_nAttempts(-1), m_nDelay(-1)
{
}

BOOL CCfgWizRedial::OnInitDialog()
{
    BOOL bResult = CWizardPage::OnInitDialog();
    SetSettingSpinRange(this, IDC_REDIAL_ATTEMPTS_SPIN);
    SetSettingSpinRange(this, IDC_REDIAL_DELAY_SPIN);
    return bResult;
}

void CCfgWizRedial::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REDIAL_ATTEMPTS, m_nAttempts);
    DDV_MinMaxInt(pDX, m_nAttempts, 0, 999);
    DDX_Text(pDX, IDC_REDIAL_DELAY, m_nDelay);
    DDV_MinMaxInt(pDX, m_nDelay, 0, 999);
}
