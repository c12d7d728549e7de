/*
 * Ties the shared choice page to the closing dialog's radio buttons.
 */
#include "CfgWizFinish.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizFinish, CWizChoicePage)

CCfgWizFinish::CCfgWizFinish() : CWizChoicePage(IDD_CFG_FINISH, IDC_RUN_ADDRESS_WIZARD)
{
}
