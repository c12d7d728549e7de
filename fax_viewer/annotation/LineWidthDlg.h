// Line Width: the widths 1 to 10 in an owner-drawn combo, or any custom
// width from 1 to 99 typed in the edit (non-digits are ignored, values
// outside the range corrected in place).
#pragma once

#include "LineWidthComboBox.h"

class CLineWidthDlg : public CDialog
{
public:
    explicit CLineWidthDlg(CWnd* pParent = nullptr);
    ~CLineWidthDlg() override = default;

    CEdit m_editCustom;
    CLineWidthComboBox m_comboWidths;
    int m_nLineWidth;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelChangeWidths();
    void OnChangeCustomWidth();
    void OnKillFocusCustomWidth();

    DECLARE_MESSAGE_MAP()
};

// Writes an edit's text only when it differs, so that the change handlers
// that rewrite their own edit end instead of recursing.
void SetEditTextIfChanged(CEdit& edit, const CString& text);
CString DecimalText(int nValue);
// The value typed into a digit edit: FALSE when it is empty or held no
// digit (it is then emptied); a value outside [nMin, nMax] is corrected in
// the edit, whose change handler then runs again.
BOOL ReadDigitEdit(CEdit& edit, int nMin, int nMax, int& nValue);
