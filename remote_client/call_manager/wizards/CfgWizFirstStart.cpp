/*
 * Welcome page with no data of its own, just its template.
 */
#include "CfgWizFirstStart.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizFirstStart, CWizardPage)

CCfgWizFirstStart::CCfgWizFirstStart() : CWizardPage(IDD_CFG_FIRST_START)
{
}
