#include "LineWidthDlg.h"

#include "resources/PickerResources.h"

void SetEditTextIfChanged(CEdit& edit, const CString& text)
{
    CString current;
    edit.GetWindowText(current);
    if (current != text)
        edit.SetWindowText(text);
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
    m_editCustom.LimitText(2);
    return TRUE;
}

void CLineWidthDlg::OnSelChangeWidths()
{
    int index = m_comboWidths.GetCurSel();
    if (index < 0)
        return;
    m_nLineWidth = index < 10 ? index + 1 : 10;
    SetEditTextIfChanged(m_editCustom, DecimalText(m_nLineWidth));
}

void CLineWidthDlg::OnChangeCustomWidth()
{
    if (m_editCustom.m_hWnd == nullptr)
        return;
    CString text;
    m_editCustom.GetWindowText(text);
    if (text.IsEmpty())
        return;
    int value = 0;
    BOOL bClamped = FALSE;
    if (!ParseDigits(text, 1, 99, value, bClamped))
    {
        m_editCustom.SetWindowText("");
        return;
    }
    m_nLineWidth = value;
    if (bClamped)
        SetEditTextIfChanged(m_editCustom, DecimalText(value));    // comes back here in range
    else if (m_comboWidths.m_hWnd != nullptr)
        m_comboWidths.SetCurSel(LineWidthIndex(value));
}

void CLineWidthDlg::OnKillFocusCustomWidth()
{
    if (m_editCustom.GetWindowTextLength() == 0)
        m_editCustom.SetWindowText(DecimalText(m_nLineWidth));
}

void CLineWidthDlg::OnOK()
{
    OnKillFocusCustomWidth();
    CDialog::OnOK();
}
