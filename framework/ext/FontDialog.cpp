/*
 * Wraps the system's font dialog. The constructor fills m_cf and points it at m_lf, so the chosen
 * font arrives there, and DoModal runs the dialog.
 */
#include "CommonDialogs.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    std::memset(&m_cf, 0, sizeof m_cf);
    std::memset(&m_lf, 0, sizeof m_lf);
    m_szStyleName[0] = 0;
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = AfxCommDlgProc;
    if (lplfInitial != NULL) {
        m_lf = *lplfInitial;
        // Without this flag the dialog ignores the contents of m_lf when it opens.
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (pdcPrinter != NULL) {
        // The attribute DC is preferred because it is the one that answers queries about the
        // printer.
        m_cf.hDC = pdcPrinter->m_hAttribDC != NULL ? pdcPrinter->m_hAttribDC : pdcPrinter->m_hDC;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

INT_PTR CFontDialog::DoModal()
{
    m_cf.hInstance = AfxGetResourceHandle();
    return RunSystemDialog(m_cf.hwndOwner, FALSE, [this] { return AfxGetCommonDialogRunner()->RunFontDialog(&m_cf); });
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    // While the dialog is up, its current selection is asked for by message.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)lplf);
    else
        *lplf = m_lf;
}
