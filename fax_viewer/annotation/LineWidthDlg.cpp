/*
 * Keeps a combo of preset widths and a free digit edit showing the same number, with m_nLineWidth
 * as the shared value. A change in either control updates the member and then the other control.
 * Writing the edit fires its change handler again, and the chain ends because text is only written
 * when it differs.
 */
#include "LineWidthDlg.h"

#include "resources/PickerResources.h"

void SetEditTextIfChanged(CEdit& edit, const CString& text)
{
    CString current;
    edit.GetWindowText(current);
    if (current != text)
        edit.SetWindowText(text);
}

BOOL ReadDigitEdit(CEdit& edit, int nMin, int nMax, int& nValue)
{
    CString text;
    edit.GetWindowText(text);
    if (text.IsEmpty())
        return FALSE;
    BOOL bClamped = FALSE;
    if (!ParseDigits(text, nMin, nMax, nValue, bClamped))
    {
        edit.SetWindowText("");     // comes back here empty
        return FALSE;
    }
    // With a range of 1 to 99, a typed 0 is rewritten as 1. The nested change handler reads that 1
    // as in range and writes nothing more.
    if (bClamped)
        SetEditTextIfChanged(edit, DecimalText(nValue));    // comes back here in range
    return TRUE;
}

CString DecimalText(int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return text;
}

BEGIN_MESSAGE_MAP(CLineWidthDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_WIDTH_COMBO, OnSelChangeWidths)
    ON_EN_CHANGE(IDC_WIDTH_CUSTOM, OnChangeCustomWidth)
    ON_EN_KILLFOCUS(IDC_WIDTH_CUSTOM, OnKillFocusCustomWidth)
END_MESSAGE_MAP()

CLineWidthDlg::CLineWidthDlg(CWnd* pParent) : CDialog(IDD_LINE_WIDTH, pParent), m_nLineWidth(0)
{
}

void CLineWidthDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WIDTH_CUSTOM, m_editCustom);
    DDX_Control(pDX, IDC_WIDTH_COMBO, m_comboWidths);
    DDX_Text(pDX, IDC_WIDTH_CUSTOM, m_nLineWidth);
}

BOOL CLineWidthDlg::OnInitDialog()
{
    // The first exchange already runs the edit's text through the change
    // handler, which corrects a width outside 1 to 99.
    CDialog::OnInitDialog();
    m_comboWidths.Fill();
    if (m_nLineWidth < 1)
    {
        m_nLineWidth = 1;
        SetEditTextIfChanged(m_editCustom, DecimalText(m_nLineWidth));
    }
    m_comboWidths.SetCurSel(LineWidthIndex(m_nLineWidth));
    // This limits typing only; text set by the program is not cut.
    m_editCustom.LimitText(2);
    return TRUE;
}

void CLineWidthDlg::OnSelChangeWidths()
{
    int index = m_comboWidths.GetCurSel();
    if (index < 0)
        return;
    // Indexes 0 to 9 give widths 1 to 10, and the custom entry at index 10 starts from 10 as well.
    m_nLineWidth = index < 10 ? index + 1 : 10;
    SetEditTextIfChanged(m_editCustom, DecimalText(m_nLineWidth));
}

void CLineWidthDlg::OnChangeCustomWidth()
{
    int value = 0;
    // A notification may come before DoDataExchange has attached the controls, when there is no
    // window to read. An empty edit also leaves the last width standing.
    if (m_editCustom.m_hWnd == nullptr || !ReadDigitEdit(m_editCustom, 1, 99, value))
        return;
    m_nLineWidth = value;
    if (m_comboWidths.m_hWnd != nullptr)
        m_comboWidths.SetCurSel(LineWidthIndex(value));
}

void CLineWidthDlg::OnKillFocusCustomWidth()
{
    if (m_editCustom.GetWindowTextLength() == 0)
        m_editCustom.SetWindowText(DecimalText(m_nLineWidth));
}

void CLineWidthDlg::OnOK()
{
    // Enter can reach here while the edit still has the focus and is empty. It has to be refilled
    // first, since the integer exchange in the base OnOK rejects empty text.
    OnKillFocusCustomWidth();
    CDialog::OnOK();
}
