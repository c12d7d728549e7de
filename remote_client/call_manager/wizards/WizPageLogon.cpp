/*
 * Collects a logon ID and a password with its confirmation. Opening the page copies the password
 * already held into the confirmation, and leaving it demands that the two match.
 */
#include "WizPageLogon.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageLogon, CEntryWizardPage)

CWizPageLogon::CWizPageLogon() : CEntryWizardPage(IDD_WIZ_LOGON), m_bInitialized(FALSE)
{
}

void CWizPageLogon::DoDataExchange(CDataExchange* pDX)
{
    CEntryWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOGON_ID, m_strLogonId);
    // Each length check directly follows its own DDX_Text, so a failure returns the focus to the
    // right field.
    DDV_MaxChars(pDX, m_strLogonId, 15);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 15);
    DDX_Text(pDX, IDC_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, 15);
}

BOOL CWizPageLogon::OnInitDialog()
{
    // Copied before the base call loads the controls; otherwise a preset password would fail the
    // match on a page left untouched.
    m_strConfirm = m_strPassword;
    BOOL bResult = CEntryWizardPage::OnInitDialog();
    m_bInitialized = TRUE;
    return bResult;
}

BOOL CWizPageLogon::PreTranslateMessage(MSG* pMsg)
{
    if (m_bInitialized && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        HWND hFocus = ::GetFocus();
        int nNext = hFocus == ::GetDlgItem(m_hWnd, IDC_LOGON_ID)   ? IDC_PASSWORD
                    : hFocus == ::GetDlgItem(m_hWnd, IDC_PASSWORD) ? IDC_CONFIRM
                                                                   : 0;
        // With the focus on the confirmation or elsewhere nNext is 0, and Enter gets its usual
        // handling.
        if (nNext != 0) {
            FocusField(nNext);
            // TRUE ends the handling here, so the same Enter does not also press the default
            // button.
            return TRUE;
        }
    }
    return CEntryWizardPage::PreTranslateMessage(pMsg);
}

BOOL CWizPageLogon::OnKillActive()
{
    if (!CEntryWizardPage::OnKillActive())
        return FALSE;
    // The comparison is case sensitive, and two empty fields match.
    if (m_strConfirm == m_strPassword)
        return TRUE;
    AfxMessageBox(IDS_PASSWORD_MISMATCH, MB_ICONEXCLAMATION);
    FocusField(IDC_CONFIRM);
    return FALSE;
}
