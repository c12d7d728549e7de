/*
 * Wraps the system's PRINTDLG structure. The constructor prepares it, DoModal or GetDefaults has
 * it filled in, and the getters then read the printer names and settings from its two global
 * memory blocks. Before a block exists they answer with an empty string, NULL or a default.
 */
#include "CommonDialogs.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace {

// The member pointer picks which of the block's strings is read.
CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*offset)
{
    if (hDevNames == NULL)
        return CString();
    LPDEVNAMES lpDevNames = (LPDEVNAMES)::GlobalLock(hDevNames);
    if (lpDevNames == NULL)
        return CString();
    // The offset counts characters, not bytes, hence the cast before the addition. The text is
    // copied while the block is locked, as the pointer means nothing after the unlock.
    CString text = (LPCTSTR)lpDevNames + lpDevNames->*offset;
    ::GlobalUnlock(hDevNames);
    return text;
}

}

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pPrintSetupDlg(NULL)
{
    std::memset(&m_pd, 0, sizeof m_pd);
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.lpfnPrintHook = (LPPRINTHOOKPROC)AfxCommDlgProc;
    m_pd.lpfnSetupHook = (LPSETUPHOOKPROC)AfxCommDlgProc;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    // Clears the flag even if the caller passed it, so a print dialog yields a full printer DC and
    // not an information context.
    m_pd.Flags &= ~PD_RETURNIC;
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hInstance = AfxGetResourceHandle();
    return RunSystemDialog(m_pd.hwndOwner, FALSE, [this] { return AfxGetCommonDialogRunner()->RunPrintDialog(&m_pd); });
}

BOOL CPrintDialog::GetDefaults()
{
    // Asking for the defaults shows nothing, so it is no common dialog run.
    DWORD dwFlags = m_pd.Flags;
    // The hooks serve a dialog window, and none appears here.
    m_pd.Flags = (m_pd.Flags & ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK)) | PD_RETURNDEFAULT;
    BOOL bResult = ::PrintDlg(&m_pd);
    // Restored so that a later DoModal shows its dialog with the hooks again.
    m_pd.Flags = dwFlags;
    return bResult;
}

CString CPrintDialog::GetDeviceName() const
{
    return DevNamesString(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return DevNamesString(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevNamesString(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

// A caller that gets a pointer must unlock m_pd.hDevMode when done.
LPDEVMODE CPrintDialog::GetDevMode() const
{
    // Locked for the caller, as the blocks are moveable.
    return m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == NULL)
        return NULL;
    CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
    LPDEVMODE lpDevMode = GetDevMode();
    // The DC is also kept in m_pd.hDC, where CPrintInfo's destructor finds and deletes it.
    m_pd.hDC = ::CreateDC(driver, device, port, lpDevMode);
    if (lpDevMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

int CPrintDialog::GetCopies() const
{
    // With this flag the count lives in the driver's block; nCopies answers if the flag is clear
    // or the block is missing.
    if (m_pd.Flags & PD_USEDEVMODECOPIES) {
        LPDEVMODE lpDevMode = GetDevMode();
        if (lpDevMode != NULL) {
            int copies = lpDevMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return copies;
        }
    }
    return m_pd.nCopies;
}

BOOL CPrintDialog::GetPortrait() const
{
    LPDEVMODE lpDevMode = GetDevMode();
    // Without a block, portrait is assumed.
    if (lpDevMode == NULL)
        return TRUE;
    BOOL bPortrait = lpDevMode->dmOrientation == DMORIENT_PORTRAIT;
    ::GlobalUnlock(m_pd.hDevMode);
    return bPortrait;
}

int CPrintDialog::GetFromPage() const
{
    // -1 means that no page range was chosen.
    return PrintRange() ? m_pd.nFromPage : -1;
}

int CPrintDialog::GetToPage() const
{
    return PrintRange() ? m_pd.nToPage : -1;
}
