/*
 * Adds a check for a missing number to the shared phone page, with logging as the next page.
 */
#include "WizPageConnectPhoneNumber.h"

#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageConnectPhoneNumber, CWizPhonePage)

CWizPageConnectPhoneNumber::CWizPageConnectPhoneNumber() : CWizPhonePage(IDD_WIZ_PHONE, IDD_WIZ_LOGGING, TRUE)
{
}

BOOL CWizPageConnectPhoneNumber::CheckAddress(BOOL)
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Trimmed before the test, so a number made of blanks alone counts as empty.
    TrimTrailingBlanks(m_strPhone);
    if (m_strPhone.IsEmpty()) {
        AfxMessageBox(IDS_PHONE_EMPTY, MB_ICONSTOP);
        FocusField(IDC_PHONE);
        return FALSE;
    }
    return TRUE;
}
