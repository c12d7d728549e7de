/*
 * Sets up the shared choice page with the finish dialog and its connect-now button.
 */
#include "WizPageFinish.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageFinish, CWizChoicePage)

CWizPageFinish::CWizPageFinish() : CWizChoicePage(IDD_WIZ_FINISH, IDC_CONNECT_NOW)
{
}
