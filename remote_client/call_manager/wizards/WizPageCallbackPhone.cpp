/*
 * Sets up the phone page for callbacks: Next leads to the last page.
 */
#include "WizPageCallbackPhone.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageCallbackPhone, CWizPhonePage)

CWizPageCallbackPhone::CWizPageCallbackPhone() : CWizPhonePage(IDD_WIZ_CALLBACK_PHONE, IDD_WIZ_FINISH, FALSE)
{
}
