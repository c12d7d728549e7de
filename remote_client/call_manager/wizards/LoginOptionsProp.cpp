/*
 * Edits the logon fields and holds the page until the password and its confirmation agree.
 */
#include "LoginOptionsProp.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CLoginOptionsProp, CPropertyPage)

CLoginOptionsProp::CLoginOptionsProp()
    : CPropertyPage(IDD_LOGIN_OPTIONS_PROP), m_bEditable(1), m_nLogTransfers(0), m_nLogConnections(0)
{
}

void CLoginOptionsProp::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOGON_ID, m_strLogonId);
    DDV_MaxChars(pDX, m_strLogonId, 15);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDV_MaxChars(pDX, m_strPassword, 15);
    DDX_Text(pDX, IDC_PROP_CONFIRM, m_strConfirm);
    DDV_MaxChars(pDX, m_strConfirm, 15);
    DDX_Check(pDX, IDC_PROP_LOG_CONNECTIONS, m_nLogConnections);
    DDX_Check(pDX, IDC_PROP_LOG_TRANSFERS, m_nLogTransfers);
}

BOOL CLoginOptionsProp::OnInitDialog()
{
    // Has to come before the base call, which copies the members into the controls. Otherwise the
    // confirmation would start blank and an untouched page with a stored password could not be
    // left.
    m_strConfirm = m_strPassword;
    BOOL bResult = CPropertyPage::OnInitDialog();
    if (!m_bEditable) {
        for (int nID : {IDC_LOGON_ID, IDC_PASSWORD, IDC_PROP_CONFIRM})
            ::EnableWindow(::GetDlgItem(m_hWnd, nID), FALSE);
    }
    return bResult;
}

BOOL CLoginOptionsProp::OnKillActive()
{
    // The base call reads the controls into the members, so the comparison below sees what was
    // just typed.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    if (m_strConfirm == m_strPassword)
        return TRUE;
    AfxMessageBox(IDS_PASSWORD_MISMATCH, MB_ICONEXCLAMATION);
    // FALSE keeps the page active; OK goes through here too.
    return FALSE;
}
