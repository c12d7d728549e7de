// Set Color: a standard colour from an owner-drawn combo, the colour as
// three decimal components, the system colour dialog for any other, and
// (when the caller offers it) no colour at all. The edits' ids run red,
// blue, green while the layout shows red, green, blue.
#pragma once

#include "ColorComboBox.h"

class CSetColorDlg : public CDialog
{
public:
    explicit CSetColorDlg(CWnd* pParent = nullptr);
    ~CSetColorDlg() override = default;

    CButton m_btnCustom;
    CColorComboBox m_comboColors;
    CEdit m_editRed;
    CEdit m_editBlue;
    CEdit m_editGreen;
    BYTE m_nRed;
    BYTE m_nBlue;
    BYTE m_nGreen;
    COLORREF m_clr;
    BOOL m_bNone;
    UINT m_nFlags;
    UINT m_nCaptionID;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelChangeColors();
    void OnCustom();
    void OnChangeRed() { OnChangeComponent(m_editRed, m_nRed); }
    void OnChangeGreen() { OnChangeComponent(m_editGreen, m_nGreen); }
    void OnChangeBlue() { OnChangeComponent(m_editBlue, m_nBlue); }
    void OnKillFocusRed() { RefillComponent(m_editRed, m_nRed); }
    void OnKillFocusGreen() { RefillComponent(m_editGreen, m_nGreen); }
    void OnKillFocusBlue() { RefillComponent(m_editBlue, m_nBlue); }

    DECLARE_MESSAGE_MAP()

private:
    BOOL ShowsNone() const { return (m_nFlags & COLORS_NONE) && m_bNone; }
    void OnChangeComponent(CEdit& edit, BYTE& component);
    void RefillComponent(CEdit& edit, BYTE component);
    void ColorToEdits();
    void ComboFromColor();
    void EmptyEdits();

    // The texts the dialog writes while it opens are not the user's edits.
    BOOL m_bInitialised;
};
