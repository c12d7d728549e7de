/*
 * Collects one whole number through MFC data exchange, starting from 0.
 */
#include "WizPageCallbackTimeout.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageCallbackTimeout, CEntryWizardPage)

CWizPageCallbackTimeout::CWizPageCallbackTimeout() : CEntryWizardPage(IDD_WIZ_CALLBACK_TIMEOUT), m_nTimeout(0)
{
}

void CWizPageCallbackTimeout::DoDataExchange(CDataExchange* pDX)
{
    CEntryWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CALLBACK_TIMEOUT, m_nTimeout);
    // Must directly follow its DDX_Text: a failed check puts the focus on the control exchanged
    // last.
    DDV_MinMaxInt(pDX, m_nTimeout, 0, 999);
}
