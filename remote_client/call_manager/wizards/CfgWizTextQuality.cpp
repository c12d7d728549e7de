/*
 * Hands the quality list's control to the list page base class.
 */
#include "CfgWizTextQuality.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizTextQuality, CWizListPage)

CCfgWizTextQuality::CCfgWizTextQuality() : CWizListPage(IDD_CFG_TEXT_QUALITY, IDC_TEXT_QUALITY)
{
}
