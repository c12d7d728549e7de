/*
 * Sets up the shared TCP address page with the finish page as its next page.
 */
#include "WizPageCallbackTCPIP.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageCallbackTCPIP, CWizTcpAddressPage)

CWizPageCallbackTCPIP::CWizPageCallbackTCPIP() : CWizTcpAddressPage(IDD_WIZ_CALLBACK_TCP, IDD_WIZ_FINISH, FALSE)
{
}
