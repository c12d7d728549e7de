/*
 * Runs the system's colour dialog on the m_cc structure, which carries the starting colour in and
 * the chosen one out. The custom colours live in one static array that all objects share, so a
 * change made in one dialog shows in the next.
 */
#include "CommonDialogs.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

// The custom colours are kept for the program's whole run, starting white.
COLORREF CColorDialog::c_CustColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
};

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    std::memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.lpCustColors = c_CustColors;
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = AfxCommDlgProc;
    // Black, being 0, needs no flag: without CC_RGBINIT the dialog starts at black anyway.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal()
{
    // hwndOwner goes by reference, so the owner is in m_cc before the lambda runs.
    return RunSystemDialog(m_cc.hwndOwner, FALSE, [this] { return AfxGetCommonDialogRunner()->RunColorDialog(&m_cc); });
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    // The dialog's red, green and blue edits.
    if (m_hWnd != NULL) {
        SetDlgItemInt(0x2c2, GetRValue(clr));
        SetDlgItemInt(0x2c3, GetGValue(clr));
        SetDlgItemInt(0x2c4, GetBValue(clr));
    }
    m_cc.rgbResult = clr;
}
