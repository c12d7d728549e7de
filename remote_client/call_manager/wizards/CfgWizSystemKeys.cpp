/*
 * Hands its template and radio button to the choice page base.
 */
#include "CfgWizSystemKeys.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizSystemKeys, CWizChoicePage)

CCfgWizSystemKeys::CCfgWizSystemKeys() : CWizChoicePage(IDD_CFG_SYSTEM_KEYS, IDC_KEYS_TO_HOST)
{
}
