/*
 * Hands its template and radio button to the choice page base.
 */
#include "CfgWizFullScreen.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizFullScreen, CWizChoicePage)

CCfgWizFullScreen::CCfgWizFullScreen() : CWizChoicePage(IDD_CFG_FULL_SCREEN, IDC_FULL_SCREEN_YES)
{
}
