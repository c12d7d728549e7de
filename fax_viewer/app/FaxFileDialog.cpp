/*
 * Keeps a file dialog's default extension and typed name in step with the selected file type. The
 * selected type leads to a filter pattern, the pattern to an extension, and the extension goes
 * both to the OPENFILENAME block and to the running dialog. This happens at start and again at
 * each type change, and the same extension is used to check the name when the user confirms. In
 * scan mode, DoModal removes the hook and sets the owner before the dialog opens.
 */
#include "FaxFileDialog.h"

#include "FaxViewerApp.h"
#include "FileDialogText.h"
#include "resources/FaxDocResources.h"

#include <dlgs.h>

BEGIN_MESSAGE_MAP(CFaxFileDialog, CFileDialog)
    ON_CBN_SELCHANGE(cmb1, OnSelChangeFileType)
END_MESSAGE_MAP()

namespace {
CFaxViewerApp* ViewerApp()
{
    return dynamic_cast<CFaxViewerApp*>(AfxGetApp());
}
}

// The default extension is kept as a pointer, not a copy, so the caller's string must outlive the
// dialog. It is held apart from m_ofn.lpstrDefExt, which is overwritten with the extension of the
// selected type.
CFaxFileDialog::CFaxFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                               LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_lpszDefaultExt(lpszDefExt)
{
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp != NULL && pApp->GetCallerWindow() != NULL)
        m_ofn.Flags &= ~OFN_SHOWHELP;
}

CFaxFileDialog::~CFaxFileDialog() = default;

// The result counts from 0. The combo box already does, but nFilterIndex counts from 1, so 3
// becomes 2; an index of 0 gives the first type. The block is used when there is no controls
// window or the box has no selection.
int CFaxFileDialog::GetSelectedType() const
{
    HWND hControls = ControlsWindow();
    if (hControls != NULL) {
        LRESULT sel = ::SendDlgItemMessage(hControls, cmb1, CB_GETCURSEL, 0, 0);
        if (sel >= 0)
            return int(sel);
    }
    return m_ofn.nFilterIndex > 0 ? int(m_ofn.nFilterIndex) - 1 : 0;
}

// Callers count types from 1, the filter list from 0: n = 2 asks for index 1, and n = 0 for the
// current selection.
LPCTSTR CFaxFileDialog::GetFilterPattern(int n) const
{
    return FilterPatternAt(m_ofn.lpstrFilter, n < 1 ? GetSelectedType() : n - 1);
}

LPCTSTR CFaxFileDialog::GetFilterExtension(int n) const
{
    return FilterPatternExtension(GetFilterPattern(n), m_lpszDefaultExt);
}

BOOL CFaxFileDialog::OnInitDialog()
{
    m_ofn.lpstrDefExt = GetFilterExtension(0);
    return CFileDialog::OnInitDialog();
}

void CFaxFileDialog::OnInitDone()
{
    SetDefaultExtension(GetFilterExtension(0));
    CFileDialog::OnInitDone();
}

// The running dialog takes a new default extension by message; the block
// is for the dialog's start.
void CFaxFileDialog::SetDefaultExtension(LPCTSTR lpszExtension)
{
    // The block is updated even when no window exists yet to take the message.
    m_ofn.lpstrDefExt = lpszExtension;
    HWND hControls = ControlsWindow();
    if (hControls != NULL && (m_ofn.Flags & OFN_EXPLORER))
        ::SendMessage(hControls, CDM_SETDEFEXT, 0, (LPARAM)(lpszExtension != NULL ? lpszExtension : ""));
}

void CFaxFileDialog::OnTypeChange()
{
    LPCTSTR lpszExtension = GetFilterExtension(0);
    SetDefaultExtension(lpszExtension);
    HWND hControls = ControlsWindow();
    // The name field: edt1, or the combo box cmb13 that newer explorer-style
    // dialogs show in its place.
    HWND hName = hControls != NULL ? ::GetDlgItem(hControls, edt1) : NULL;
    if (hName == NULL && hControls != NULL)
        hName = ::GetDlgItem(hControls, cmb13);
    if (lpszExtension != NULL && hName != NULL) {
        TCHAR text[_MAX_PATH];
        ::GetWindowText(hName, text, _MAX_PATH);
        CString name = text;
        // An empty name field stays empty, so a type change never puts a bare extension there.
        if (!name.IsEmpty())
            ::SetWindowText(hName, RewriteTypedName(name, lpszExtension));
    }
    CFileDialog::OnTypeChange();
}

// Brings the combo box's own notification to the same code as the type-change callback.
void CFaxFileDialog::OnSelChangeFileType()
{
    OnTypeChange();
}

BOOL CFaxFileDialog::OnFileNameOK()
{
    if (IsRefusedFaxName(m_bOpenFileDialog, GetFileExt(), GetFilterExtension(0))) {
        AfxMessageBox(IDS_FAX_NEEDS_FAX_EXT, MB_OK);
        // TRUE tells the framework that the name is rejected, which keeps the dialog open for
        // another try.
        return TRUE;
    }
    return CFileDialog::OnFileNameOK();
}

INT_PTR CFaxFileDialog::DoModal()
{
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp != NULL && pApp->IsScanMode()) {
        // The flag and the procedure are cleared together, so callbacks that depend on the hook do
        // not reach this class in scan mode.
        m_ofn.Flags &= ~OFN_ENABLEHOOK;
        m_ofn.lpfnHook = NULL;
        HWND hCaller = pApp->GetCallerWindow();
        // A caller window that has since closed is replaced by no owner at all.
        SetModalOwner(hCaller != NULL && ::IsWindow(hCaller) ? hCaller : NULL);
    }
    return CFileDialog::DoModal();
}
