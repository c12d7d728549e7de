/*
 * Exchanges the redial and search numbers with their edit fields and checks them on the way back.
 * The spin buttons get their range from the helper shared with the wizard pages.
 */
#include "ConnectOptions.h"

#include "CfgWizRedial.h"
#include "resources/WizardResource.h"

#include <climits>

IMPLEMENT_DYNCREATE(CConnectOptions, CPropertyPage)

CConnectOptions::CConnectOptions() : CPropertyPage(IDD_CONNECT_OPTIONS), m_nRedialAttempts(0), m_nRedialDelay(0), m_nSearchTime(0)
{
}

BOOL CConnectOptions::OnInitDialog()
{
    BOOL bResult = CPropertyPage::OnInitDialog();
    SetSettingSpinRange(this, IDC_REDIAL_ATTEMPTS_SPIN);
    SetSettingSpinRange(this, IDC_REDIAL_DELAY_SPIN);
    SetSettingSpinRange(this, IDC_SEARCH_TIME_SPIN);
    return bResult;
}

void CConnectOptions::DoDataExchange(CDataExchange* pDX)
{
    // Each check directly follows the exchange of its own field, so that a refused number puts the
    // focus back there.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REDIAL_ATTEMPTS, m_nRedialAttempts);
    DDV_MinMaxInt(pDX, m_nRedialAttempts, 0, 999);
    DDX_Text(pDX, IDC_REDIAL_DELAY, m_nRedialDelay);
    DDV_MinMaxInt(pDX, m_nRedialDelay, 0, 999);
    // Any length of time, but not a negative one: it is kept unsigned.
    DDX_Text(pDX, IDC_SEARCH_TIME, m_nSearchTime);
    // The upper limit is simply what the int member can hold.
    DDV_MinMaxInt(pDX, m_nSearchTime, 0, INT_MAX);
}
