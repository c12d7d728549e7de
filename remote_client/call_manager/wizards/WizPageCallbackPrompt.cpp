/*
 * Turns the user's choice into the page that Next opens.
 */
#include "WizPageCallbackPrompt.h"

#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageCallbackPrompt, CWizChoicePage)

CWizPageCallbackPrompt::CWizPageCallbackPrompt() : CWizChoicePage(IDD_WIZ_CALLBACK_PROMPT, IDC_PROMPT_EACH)
{
}

LRESULT CWizPageCallbackPrompt::OnWizardNext()
{
    ReadChoice();
    // Zero makes the sheet go to the next page in its own order.
    return m_nChoice == 0 ? IDD_WIZ_FINISH : 0;
}
