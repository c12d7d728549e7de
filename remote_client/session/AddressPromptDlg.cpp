/*
 * Asks for one line of text and keeps OK disabled while that text is empty, at the start and after
 * each edit.
 */
#include "AddressPromptDlg.h"

#include "SessionDialogsResource.h"

BEGIN_MESSAGE_MAP(CAddressPromptDlg, CDialog)
    ON_EN_CHANGE(IDC_ADDRESS, OnTextChange)
END_MESSAGE_MAP()

CAddressPromptDlg::CAddressPromptDlg(CWnd* pParent, UINT nTemplate)
    : CDialog(nTemplate ? nTemplate : IDD_ADDRESS_PROMPT, pParent)
{
}

BOOL CAddressPromptDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A derived dialog whose TextLimit is 0 or less leaves the edit control's own limit in place.
    if (TextLimit() > 0)
        ::SendDlgItemMessage(m_hWnd, IDC_ADDRESS, EM_LIMITTEXT, TextLimit(), 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strText.IsEmpty());
    return TRUE;
}

void CAddressPromptDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ADDRESS, m_strText);
}

void CAddressPromptDlg::OnTextChange()
{
    GetDlgItemText(IDC_ADDRESS, m_strText);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strText.IsEmpty());
}
