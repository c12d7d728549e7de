/*
 * Moves two check boxes to and from integer members, both cleared at the start.
 */
#include "WizPageSecurity.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageSecurity, CEntryWizardPage)

CWizPageSecurity::CWizPageSecurity() : CEntryWizardPage(IDD_WIZ_SECURITY), m_nBlankHost(0), m_nLockHost(0)
{
}

void CWizPageSecurity::DoDataExchange(CDataExchange* pDX)
{
    CEntryWizardPage::DoDataExchange(pDX);
    // Values set before the page opens appear as ticks; saving writes the ticks back.
    DDX_Check(pDX, IDC_BLANK_HOST, m_nBlankHost);
    DDX_Check(pDX, IDC_LOCK_HOST, m_nLockHost);
}
