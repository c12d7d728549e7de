/*
 * Wraps the system's open and save dialogs. The constructor fills m_ofn, DoModal hands it to the
 * dialog runner, and the dialog's notifications come back through OnNotify, which passes them to
 * overridable handlers. The path getters build on GetPathName, which asks the dialog while it is
 * up and otherwise reads the buffer behind m_ofn.lpstrFile.
 */
#include "CommonDialogs.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CCommonDialog)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog)
{
    std::memset(&m_ofn, 0, sizeof m_ofn);
    m_szFileName[0] = 0;
    m_szFileTitle[0] = 0;
    m_ofn.lStructSize = sizeof m_ofn;
    // m_ofn points into this object's own buffers, so a plain copy of the object would still refer
    // to the first one's.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle / sizeof m_szFileTitle[0];
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = AfxCommDlgProc;
    m_ofn.hInstance = AfxGetResourceHandle();
    if (lpszDefExt != NULL) {
        m_strDefExt = lpszDefExt;
        // Points at the text held by m_strDefExt, so that string must stay unchanged as long as
        // m_ofn is in use.
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName != NULL)
        lstrcpyn(m_szFileName, lpszFileName, _MAX_PATH);
    if (lpszFilter != NULL) {
        // The separators become the NUL characters the system wants; the
        // text already ends in "||", i.e. two NULs.
        m_strFilter = lpszFilter;
        LPTSTR p = m_strFilter.GetBuffer(0);
        for (; *p != 0; ++p) {
            if (*p == '|')
                *p = 0;
        }
        // The length is passed explicitly because the text now contains NULs; measuring it up to
        // the first one would cut off all but the first description.
        m_strFilter.ReleaseBuffer(m_strFilter.GetLength());
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    // A name typed with the dialog up goes into m_szFileName.
    return RunSystemDialog(m_ofn.hwndOwner, (m_ofn.Flags & OFN_EXPLORER) != 0,
                           [this] { return AfxGetCommonDialogRunner()->RunFileDialog(this, &m_ofn, m_bOpenFileDialog); });
}

HWND CFileDialog::ControlsWindow() const
{
    if (m_hWnd == NULL)
        return NULL;
    // An Explorer-style dialog gives the hook a child window, and the controls belong to its
    // parent; in the old style the hooked window is the dialog itself.
    return (m_ofn.Flags & OFN_EXPLORER) ? ::GetParent(m_hWnd) : m_hWnd;
}

CString CFileDialog::GetPathName() const
{
    if ((m_ofn.Flags & OFN_EXPLORER) && m_hWnd != NULL && ::IsWindow(m_hWnd)) {
        // While the dialog is up the path is asked from it.
        TCHAR path[_MAX_PATH];
        if (::SendMessage(ControlsWindow(), CDM_GETFILEPATH, _MAX_PATH, (LPARAM)path) >= 0)
            return path;
    }
    return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    int slash = path.ReverseFind('\\');
    int colon = path.ReverseFind(':');
    // The later of the two separators wins: "C:\docs\a.txt" has its last backslash at 7, so the
    // name starts at 8. With neither present, -1 + 1 keeps the whole path.
    int start = (slash > colon ? slash : colon) + 1;
    return path.Mid(start);
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    // Only the last dot counts: "a.tar.gz" has the extension "gz" and, in GetFileTitle, the title
    // "a.tar".
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // One name, or a folder followed by names, all NUL-separated.
    LPCTSTR lpsz = (LPCTSTR)pos;
    LPCTSTR first = m_ofn.lpstrFile;
    // A second NUL right after the first string means a single full path, with no folder to
    // prepend.
    if (lpsz == first && first[lstrlen(first) + 1] == 0) {
        pos = NULL;
        return first;
    }
    CString folder = first;
    if (lpsz == first)
        lpsz += lstrlen(lpsz) + 1;
    CString name = lpsz;
    lpsz += name.GetLength() + 1;
    // An empty string ends the list. With "C:\d", "a.txt" and "b.txt" in the buffer, the first
    // call returns "C:\d\a.txt" and leaves pos at "b.txt"; the second returns "C:\d\b.txt" and
    // sets pos to NULL.
    pos = *lpsz != 0 ? (POSITION)lpsz : NULL;
    if (folder.Right(1) != _T("\\"))
        folder += _T("\\");
    return folder + name;
}

BOOL CFileDialog::OnFileNameOK()
{
    // Zero accepts the name and lets the dialog close.
    return FALSE;
}

void CFileDialog::OnTypeChange()
{
}

void CFileDialog::OnInitDone()
{
}

void CFileDialog::OnFileNameChange()
{
}

void CFileDialog::OnFolderChange()
{
}

void CFileDialog::OnLBSelChangedNotify(UINT, UINT, UINT)
{
}

UINT CFileDialog::OnShareViolation(LPCTSTR)
{
    // Leaves it to the dialog to show its standard sharing warning.
    return OFN_SHAREWARN;
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    OFNOTIFY* pNotify = (OFNOTIFY*)lParam;
    switch (pNotify->hdr.code) {
    case CDN_FILEOK:
        // Nonzero keeps the dialog open; the dialog reads it from the
        // hooked child's message result.
        *pResult = OnFileNameOK();
        ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_SHAREVIOLATION:
        *pResult = OnShareViolation(pNotify->pszFile);
        ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    case CDN_HELP:
        // Without a help id nothing opens, yet the notification still counts as handled.
        if (m_nIDHelp != 0)
            AfxGetApp()->WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
        return TRUE;
    default:
        return CCommonDialog::OnNotify(wParam, lParam, pResult);
    }
}

