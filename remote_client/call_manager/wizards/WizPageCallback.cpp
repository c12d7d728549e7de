/*
 * Asks the callback question and skips the callback pages on a no.
 */
#include "WizPageCallback.h"

#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageCallback, CWizChoicePage)

CWizPageCallback::CWizPageCallback() : CWizChoicePage(IDD_WIZ_CALLBACK, IDC_CALLBACK_YES)
{
}

LRESULT CWizPageCallback::OnWizardNext()
{
    ReadChoice();
    // 0 moves on to the next page in the sheet's order.
    return m_nChoice == 1 ? IDD_WIZ_FINISH : 0;
}
