/*
 * Moves two check boxes to and from integer members, both cleared at the start.
 */
#include "WizPageLogging.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageLogging, CEntryWizardPage)

CWizPageLogging::CWizPageLogging() : CEntryWizardPage(IDD_WIZ_LOGGING), m_nLogConnections(0), m_nLogTransfers(0)
{
}

void CWizPageLogging::DoDataExchange(CDataExchange* pDX)
{
    CEntryWizardPage::DoDataExchange(pDX);
    // DDX_Check stores 0 for a cleared box and 1 for a checked one.
    DDX_Check(pDX, IDC_LOG_CONNECTIONS, m_nLogConnections);
    DDX_Check(pDX, IDC_LOG_TRANSFERS, m_nLogTransfers);
}
