// The application object's start, idle loop, opening, message boxes and DDE.
#include "FaxViewerApp.h"

#include "FaxDoc.h"
#include "FaxView.h"
#include "ImagingMessage.h"
#include "MainFrame.h"
#include "TaskPathLibrary.h"
#include "resources/FaxDocResources.h"
#include "resources/LumaretResources.h"
#include "resources/ViewResources.h"

#include <direct.h>
#include <shellapi.h>

BEGIN_MESSAGE_MAP(CFaxViewerApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

namespace
{
// The imaging library's messages reach the user through the program's
// own message boxes (and so obey nomsgs and noframe).
int ViewerImagingMessage(UINT nIDPrompt, UINT nType)
{
    return AfxMessageBox(nIDPrompt, nType);
}

// Gives null when the main window is missing or is not a frame, which happens if no document could
// be opened.
CView* ActiveView()
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

// SendMessage returns only after the command has finished. The start code relies on this when it
// exits or reads the document's path on the next line. Without a view the command is dropped.
void SendToActiveView(UINT nID)
{
    if (CView* pView = ActiveView())
        pView->SendMessage(WM_COMMAND, nID, 0);
}

CString QuotedModulePath(HINSTANCE hInstance)
{
    TCHAR path[MAX_PATH] = {};
    ::GetModuleFileName(hInstance, path, MAX_PATH);
    return CString(_T("\"")) + path + _T("\"");
}
}

// Drives count from 1, so 3 is C:, and 0 means the path names none. The drive is changed first; if
// the folder then fails, the new drive stays current. An empty folder counts as success.
BOOL CFaxViewerApp::ChangeToDirectory(LPCTSTR lpszPath)
{
    int nDrive = 0;
    CString folder;
    if (lpszPath == nullptr || !FolderToChangeTo(lpszPath, nDrive, folder))
        return FALSE;
    if (nDrive != 0 && _chdrive(nDrive) != 0)
        return FALSE;
    return folder.IsEmpty() || _chdir(folder) == 0;
}

// Every switch field is overwritten, so a switch absent from s is turned off. Must run before
// LoadSettings, which depends on m_bNoFrame and m_nCmdShow, and before the frame is created.
void CFaxViewerApp::ApplySwitches(const StartSwitches& s)
{
    m_bNoMessages = s.bNoMessages;
    m_bNoFrame = s.bNoFrame;
    m_bNoScroll = s.bNoScroll;
    m_bFirstPage = s.bFirstPage;
    m_bScanMode = s.bScan;
    m_bAnnotate = s.bAnnotate;
    m_bPrintAndExit = s.bPrintAndExit;
    m_bPrintSilentExit = s.bPrintSilentExit;
    m_bPrintSilent = s.bPrintSilent;
    m_strClassName = s.className;
    // The earlier atom is released before its handle is overwritten; otherwise it would stay in
    // the global table.
    if (m_atomDdeName != 0)
        ::GlobalDeleteAtom(m_atomDdeName);
    m_atomDdeName = s.ddeName.IsEmpty() ? 0 : ::GlobalAddAtom(s.ddeName);
    // The caller's window must exist: a stale number would make the viewer
    // disable or message a window it knows nothing about.
    HWND hCaller = s.bHasCaller ? (HWND)(UINT_PTR)s.nCaller : nullptr;
    m_hCallerWnd = hCaller != nullptr && ::IsWindow(hCaller) ? hCaller : nullptr;
    // Runs that print and then exit keep their frame hidden. Printing without exit leaves the show
    // state alone.
    if (m_bPrintSilentExit || m_bPrintAndExit)
        m_nCmdShow = SW_HIDE;
}

// Walks the document templates, so they must be added first. The print command is written after
// the framework's own registration so that this text is the one that remains.
void CFaxViewerApp::RegisterShellPrintCommand()
{
    RegisterShellFileTypes();
    // The program's path is quoted: in a folder with blanks the shell would
    // otherwise start the first part of it as a program.
    CString command = QuotedModulePath(m_hInstance) + _T(" /p %1");
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString typeId;
        // A template without a type id has no registry key to write under.
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        CString key;
        key.Format(_T("%s\\shell\\print\\command"), (LPCTSTR)typeId);
        ::RegSetValue(HKEY_CLASSES_ROOT, key, REG_SZ, command, command.GetLength());
    }
}

// The order matters: message handler, OLE, profile name, template, switches, settings, then the
// first document. MFC calls ExitInstance even when this returns FALSE, and an exit before
// LoadSettings then writes no settings.
BOOL CFaxViewerApp::InitInstance()
{
    SetImagingMessageHandler(ViewerImagingMessage);
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    InitProfileAndHelp();
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CFaxDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CFaxView)));
    EnableShellOpen();
    RegisterShellPrintCommand();

    StartSwitches switches = ScanStartSwitches(m_lpCmdLine);
    ApplySwitches(switches);
    LoadSettings();

    CString path;
    // A folder argument becomes the current directory and the viewer starts with a new document,
    // as it does with no argument.
    switch (ResolveFileArgument(switches.fileArgument, path)) {
    case kFolderArgument:
        ChangeToDirectory(path);
        OnFileNew();
        break;
    case kNoFileArgument:
        OnFileNew();
        break;
    case kFileToOpen:
        OpenDocumentFile(path);
        break;
    }
    // No main window means that the first document could not be created or opened, so the program
    // ends.
    if (m_pMainWnd == nullptr)
        return FALSE;
    // Checked before RunStartupActions, so this switch wins over scanning and the silent print
    // switches.
    if (m_bPrintAndExit) {
        SendToActiveView(ID_FILE_PRINT);
        OnAppExit();
        return FALSE;
    }
    if (!RunStartupActions())
        return FALSE;
    ::DragAcceptFiles(m_pMainWnd->m_hWnd, TRUE);
    return TRUE;
}

// The first matching switch decides: scan, then silent print with exit, then silent print. The
// scope counts as a running command, so DDE requests are refused until the work is done.
BOOL CFaxViewerApp::RunStartupActions()
{
    CommandScope scope(this);
    if (m_bScanMode) {
        SendToActiveView(ID_FILE_SCAN_NEW_IMAGE);
        CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        CDocument* pDoc = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
        // The window is tested again because the caller may have closed it while the scan was
        // running.
        if (pDoc != nullptr && m_hCallerWnd != nullptr && ::IsWindow(m_hCallerWnd)) {
            // The caller deletes the atom.
            CString name = pDoc->GetPathName();
            // The path is empty when the scanned document was not saved, for example when no page
            // was scanned into a new document. The caller then gets 0 and 1 instead of an atom.
            if (name.IsEmpty())
                ::SendMessage(m_hCallerWnd, WM_SCANDONE, 0, 1);
            else
                ::SendMessage(m_hCallerWnd, WM_SCANDONE, ::GlobalAddAtom(name), (LPARAM)-1);
        }
        OnAppExit();
        return FALSE;
    }
    if (m_bPrintSilentExit) {
        SendToActiveView(ID_FILE_PRINT_CALLER);
        OnAppExit();
        return FALSE;
    }
    if (m_bPrintSilent)
        SendToActiveView(ID_FILE_PRINT_CALLER);
    return TRUE;
}

CDocument* CFaxViewerApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CString path = lpszFileName != nullptr ? lpszFileName : _T("");
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    CDocument* pActive = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
    if (pActive != nullptr && pActive->GetPathName() == path && pActive->IsModified()) {
        if (AfxMessageBox(IDS_FAX_ASK_REVERT, MB_YESNO) != IDYES)
            return pActive;
        // Clearing the flag avoids a second question about saving. MFC's OnNewDocument also clears
        // the path; with the path still set, the framework would activate the open document
        // instead of reading the file again.
        pActive->SetModifiedFlag(FALSE);
        pActive->OnNewDocument();
        return CWinApp::OpenDocumentFile(path);
    }
    if (!EndsInSeparator(path))
        return CWinApp::OpenDocumentFile(path);
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos != nullptr;)
            if (!pTemplate->GetNextDoc(dpos)->GetPathName().IsEmpty())
                return nullptr;
    }
    ChangeToDirectory(path);
    return nullptr;
}

void CFaxViewerApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    // Frameless runs and runs that print and exit leave no trace in the user's recent file list.
    if (!m_bNoFrame && !m_bPrintAndExit && !m_bPrintSilentExit)
        CWinApp::AddToRecentFileList(lpszPathName);
}

// Offers idle time to the views in turn. The first nonzero answer means that work remains: TRUE
// asks the framework for another idle call, and the busy state is left as it is. Once no view has
// work, the state is cleared.
BOOL CFaxViewerApp::OnIdle(LONG lCount)
{
    CWinApp::OnIdle(lCount);
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION dpos = pTemplate->GetFirstDocPosition(); dpos != nullptr;) {
            CDocument* pDoc = pTemplate->GetNextDoc(dpos);
            for (POSITION vpos = pDoc->GetFirstViewPosition(); vpos != nullptr;) {
                CView* pView = pDoc->GetNextView(vpos);
                if (pView->SendMessage(WM_VIEWIDLE, 0, lCount) != 0)
                    return TRUE;
            }
        }
    }
    SetBusy(FALSE);
    return FALSE;
}

// Either source is enough: the application's own flag or the view class's state.
BOOL CFaxViewerApp::IsBusy() const
{
    return m_bBusy || CFaxView::IsBusy();
}

// Windows asks for a cursor when the mouse moves, so a change of state would not show under a
// resting mouse. The hit test and WM_SETCURSOR are therefore sent by hand, but only if the pointer
// is over the main window or one of its children.
void CFaxViewerApp::SetBusy(BOOL bBusy)
{
    if (m_bBusy == bBusy)
        return;
    m_bBusy = bBusy;
    POINT pt;
    if (!::GetCursorPos(&pt) || m_pMainWnd == nullptr)
        return;
    HWND hWnd = ::WindowFromPoint(pt);
    if (hWnd == nullptr || ::GetAncestor(hWnd, GA_ROOT) != m_pMainWnd->m_hWnd)
        return;
    LRESULT hit = ::SendMessage(hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    ::SendMessage(hWnd, WM_SETCURSOR, (WPARAM)hWnd, MAKELPARAM(hit, WM_MOUSEMOVE));
}

void CFaxViewerApp::UpdateCursor()
{
    if (m_bNoFrame)
        return;
    // A busy cursor that fails to load falls back to the arrow.
    HCURSOR hCursor = IsBusy() ? LoadCursor(IDC_BUSY) : nullptr;
    ::SetCursor(hCursor != nullptr ? hCursor : ::LoadCursor(nullptr, IDC_ARROW));
}

// The nomsgs switch comes first and answers from the button set without showing anything. A
// frameless run with a live caller window uses the caller as owner; other cases go to the
// framework.
int CFaxViewerApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    if (m_bNoMessages)
        return NoMessagesAnswer(nType);
    if (m_bNoFrame && m_hCallerWnd != nullptr && ::IsWindow(m_hCallerWnd))
        return CallerMessageBox(lpszPrompt, nType, nIDPrompt);
    return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

int CFaxViewerApp::CallerMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    EnableModeless(FALSE);
    DWORD* pContext = &m_dwPromptContext;
    HWND hTop = ::GetAncestor(m_hCallerWnd, GA_ROOT);
    // Only windows wrapped by this program are found here, so a caller in another process leaves
    // the application's own prompt context in use.
    if (CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hTop)))
        pContext = &pFrame->m_dwPromptContext;
    DWORD dwOld = *pContext;
    // Prompt 5 sets the help context to 0x30005 while the box is open; the old value is put back
    // afterwards. A prompt id of 0 keeps the current context.
    if (nIDPrompt != 0)
        *pContext = 0x30000 + nIDPrompt;
    // An icon chosen by the caller is kept. Otherwise OK and OK/Cancel get the exclamation mark,
    // Yes/No and Yes/No/Cancel the question mark, and other button sets stay without one.
    if ((nType & MB_ICONMASK) == 0) {
        UINT buttons = nType & MB_TYPEMASK;
        if (buttons == MB_OK || buttons == MB_OKCANCEL)
            nType |= MB_ICONEXCLAMATION;
        else if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            nType |= MB_ICONQUESTION;
    }
    int nResult = ::MessageBox(m_hCallerWnd, lpszPrompt, m_pszAppName, nType);
    *pContext = dwOld;
    EnableModeless(TRUE);
    return nResult;
}

BOOL CFaxViewerApp::OnDDECommand(LPTSTR lpszCommand)
{
    // A modal dialog disables the main window, and IsInCommand covers commands that run their own
    // message loop. FALSE reports the request as not handled; it is not queued for later.
    if (m_pMainWnd == nullptr || !m_pMainWnd->IsWindowEnabled() || IsInCommand())
        return FALSE;
    return CWinApp::OnDDECommand(lpszCommand);
}

void CFaxViewerApp::OnAppAbout()
{
    CTaskPathLibrary::ShowAboutDialog(m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr, m_hInstance);
}
