/*
 * Gives the plain wizard page the start dialog, with no fields of its own.
 */
#include "WizPageStart.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageStart, CWizardPage)

CWizPageStart::CWizPageStart() : CWizardPage(IDD_WIZ_START)
{
}
