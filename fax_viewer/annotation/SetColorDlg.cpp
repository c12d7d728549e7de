/*
 * Keeps one colour, m_clr, in step with a combo, three decimal edits and the system colour dialog.
 * A change in one of them updates m_clr, and ColorToEdits or ComboFromColor carries it to the
 * others. Writing an edit can fire its change handler, which rebuilds m_clr from the three
 * component fields, so the order of assignments matters here.
 */
#include "SetColorDlg.h"

#include "CommonDialogs.h"
#include "LineWidthDlg.h"
#include "resources/PickerResources.h"

BEGIN_MESSAGE_MAP(CSetColorDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_COLOR_COMBO, OnSelChangeColors)
    ON_BN_CLICKED(IDC_COLOR_CUSTOM, OnCustom)
    ON_EN_CHANGE(IDC_COLOR_RED, OnChangeRed)
    ON_EN_CHANGE(IDC_COLOR_GREEN, OnChangeGreen)
    ON_EN_CHANGE(IDC_COLOR_BLUE, OnChangeBlue)
    ON_EN_KILLFOCUS(IDC_COLOR_RED, OnKillFocusRed)
    ON_EN_KILLFOCUS(IDC_COLOR_GREEN, OnKillFocusGreen)
    ON_EN_KILLFOCUS(IDC_COLOR_BLUE, OnKillFocusBlue)
END_MESSAGE_MAP()

CSetColorDlg::CSetColorDlg(CWnd* pParent)
    : CDialog(IDD_SET_COLOR, pParent), m_nRed(0), m_nBlue(0), m_nGreen(0), m_clr(0), m_bNone(FALSE),
      m_nFlags(COLORS_STANDARD), m_nCaptionID(0), m_bInitialised(FALSE)
{
}

void CSetColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLOR_CUSTOM, m_btnCustom);
    DDX_Control(pDX, IDC_COLOR_COMBO, m_comboColors);
    DDX_Control(pDX, IDC_COLOR_RED, m_editRed);
    DDX_Control(pDX, IDC_COLOR_BLUE, m_editBlue);
    DDX_Control(pDX, IDC_COLOR_GREEN, m_editGreen);
    // Empty edits cannot be read as numbers, so the transfer is skipped while no colour is chosen.
    if (!ShowsNone())
    {
        DDX_Text(pDX, IDC_COLOR_RED, m_nRed);
        DDX_Text(pDX, IDC_COLOR_BLUE, m_nBlue);
        DDX_Text(pDX, IDC_COLOR_GREEN, m_nGreen);
    }
}

BOOL CSetColorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString caption;
    if (m_nCaptionID != 0)
    {
        if (caption.LoadString(m_nCaptionID))
            SetWindowText(caption);
        m_nIDHelp = m_nCaptionID;
    }
    m_comboColors.Fill(m_nFlags);
    m_comboColors.SelectColor(m_clr, m_bNone);
    m_editRed.LimitText(3);
    m_editGreen.LimitText(3);
    m_editBlue.LimitText(3);
    if (ShowsNone())
        EmptyEdits();
    ColorToEdits();
    // Set last: the first data exchange writes the components while they are still 0, and handling
    // those changes would replace the caller's colour with black.
    m_bInitialised = TRUE;
    return TRUE;
}

void CSetColorDlg::EmptyEdits()
{
    SetEditTextIfChanged(m_editRed, "");
    SetEditTextIfChanged(m_editGreen, "");
    SetEditTextIfChanged(m_editBlue, "");
}

void CSetColorDlg::ColorToEdits()
{
    // All three fields are set before the first edit is written; a change handler that ran in
    // between would otherwise mix old and new components into m_clr.
    m_nRed = GetRValue(m_clr);
    m_nGreen = GetGValue(m_clr);
    m_nBlue = GetBValue(m_clr);
    if (ShowsNone())
        return;
    SetEditTextIfChanged(m_editRed, DecimalText(m_nRed));
    SetEditTextIfChanged(m_editGreen, DecimalText(m_nGreen));
    SetEditTextIfChanged(m_editBlue, DecimalText(m_nBlue));
}

void CSetColorDlg::ComboFromColor()
{
    // SetCurSel sends no CBN_SELCHANGE, so this does not run OnSelChangeColors in turn.
    m_comboColors.SetCurSel(MatchColorIndex(m_nFlags, m_clr));
}

void CSetColorDlg::OnSelChangeColors()
{
    int index = m_comboColors.GetCurSel();
    if ((m_nFlags & COLORS_NONE) && index == 0)
    {
        EmptyEdits();
        // Set after the edits are emptied, because a component change that is accepted clears
        // m_bNone.
        m_bNone = TRUE;
    }
    else
        m_bNone = FALSE;
    const ColorEntry* entry = m_comboColors.GetEntry(index);
    // A row without a colour of its own leaves m_clr and the edits as they are.
    if (entry != nullptr && entry->bHasColor)
    {
        m_clr = entry->clr;
        ColorToEdits();
    }
}

void CSetColorDlg::OnChangeComponent(CEdit& edit, BYTE& component)
{
    if (!m_bInitialised)
        return;
    int value = 0;
    if (!ReadDigitEdit(edit, 0, 255, value))
        return;
    component = (BYTE)value;
    m_clr = RGB(m_nRed, m_nGreen, m_nBlue);
    m_bNone = FALSE;
    ComboFromColor();
    ColorToEdits();
}

void CSetColorDlg::RefillComponent(CEdit& edit, BYTE component)
{
    if (edit.GetWindowTextLength() == 0)
        edit.SetWindowText(DecimalText(component));
}

void CSetColorDlg::OnCustom()
{
    CColorDialog dlg(m_clr, 0, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    // Cleared before ColorToEdits, which writes no text while "none" is shown.
    m_bNone = FALSE;
    m_clr = dlg.GetColor();
    ColorToEdits();
    ComboFromColor();
}

void CSetColorDlg::OnOK()
{
    CDialog::OnOK();
    COLORREF clr;
    // When the combo reports no colour, m_clr stays as the edits or the colour dialog left it.
    if (m_comboColors.GetSelectedColor(nullptr, &clr))
        m_clr = clr;
}
