/*
 * Welcome page with no data of its own, just its template.
 */
#include "CfgWizStart.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizStart, CWizardPage)

CCfgWizStart::CCfgWizStart() : CWizardPage(IDD_CFG_START)
{
}
