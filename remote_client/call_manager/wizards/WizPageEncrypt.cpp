/*
 * Sets up the shared choice page with the encryption dialog and its Yes button.
 */
#include "WizPageEncrypt.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageEncrypt, CWizChoicePage)

CWizPageEncrypt::CWizPageEncrypt() : CWizChoicePage(IDD_WIZ_ENCRYPT, IDC_ENCRYPT_YES)
{
}
