/*
 * Maps the chosen callback route to the id of the page that Next opens.
 */
#include "WizPageCallbackVia.h"

#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageCallbackVia, CWizChoicePage)

CWizPageCallbackVia::CWizPageCallbackVia() : CWizChoicePage(IDD_WIZ_CALLBACK_VIA, IDC_VIA_MODEM)
{
}

LRESULT CWizPageCallbackVia::OnWizardNext()
{
    // Must come first, as m_nChoice picks the page.
    ReadChoice();
    return (LRESULT)PageForCallbackVia(m_nChoice);
}
