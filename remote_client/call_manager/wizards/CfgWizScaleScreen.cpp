/*
 * Hands its template and radio button to the choice page base.
 */
#include "CfgWizScaleScreen.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizScaleScreen, CWizChoicePage)

CCfgWizScaleScreen::CCfgWizScaleScreen() : CWizChoicePage(IDD_CFG_SCALE_SCREEN, IDC_SCALE_YES)
{
}
