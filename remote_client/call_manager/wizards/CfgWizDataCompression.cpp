/*
 * Ties the shared list page to the data compression dialog and list.
 */
#include "CfgWizDataCompression.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizDataCompression, CWizListPage)

CCfgWizDataCompression::CCfgWizDataCompression() : CWizListPage(IDD_CFG_DATA_COMPRESSION, IDC_DATA_COMPRESSION)
{
}
