/*
 * Implements the application object and the start of the program. The CWinApp constructor
 * registers the object in g_pApp, so one must exist before AfxWinMain runs. AfxWinMain then
 * records the startup values, fills in the default names, calls InitApplication and InitInstance,
 * and enters the message loop. Message boxes, the wait cursor and help requests go through virtual
 * methods of the application, so a program can replace them in one place.
 */
#include "WinApp.h"
#include "DocView.h"
#include "ThreadState.h"
#include "FrameworkStrings.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace
{
CWinApp* g_pApp = nullptr;

// Copies come from the C heap because the destructor releases these members with free; a null text
// stays null.
LPTSTR DupString(LPCTSTR text)
{
    return text != nullptr ? _strdup(text) : nullptr;
}
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

// Falls back to the module of the executable until AfxWinInit has stored the instance handle.
HINSTANCE AfxGetInstanceHandle()
{
    if (g_pApp != nullptr && g_pApp->m_hInstance != nullptr)
        return g_pApp->m_hInstance;
    return ::GetModuleHandle(nullptr);
}

LPCTSTR AfxGetAppName()
{
    return g_pApp != nullptr ? g_pApp->m_pszAppName : _T("");
}

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFileCommand)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(DupString(lpszAppName)), m_hInstance(nullptr), m_hPrevInstance(nullptr), m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL), m_pszExeName(nullptr), m_pszHelpFilePath(nullptr), m_pszProfileName(nullptr),
      m_pszRegistryKey(nullptr), m_dwPromptContext(0), m_bHelpMode(FALSE), m_pRecentFileList(nullptr),
      m_hDevMode(nullptr), m_hDevNames(nullptr), m_nModelessDisabled(0), m_atomApp(0), m_atomSystemTopic(0),
      m_nWaitCursorCount(0), m_hcurWaitCursorRestore(nullptr), m_nNumPreviewPages(0)
{
    g_pApp = this;
    m_hThread = ::GetCurrentThread();
    m_nThreadID = ::GetCurrentThreadId();
    // The program owns the application object, so the end of the thread must not delete it.
    m_bAutoDelete = FALSE;
    AfxGetThreadState()->m_pCurrentWinThread = this;
}

CWinApp::~CWinApp()
{
    // GetNext advances the position before the template is deleted, so the loop never depends on a
    // deleted element.
    for (POSITION pos = m_templateList.GetHeadPosition(); pos != nullptr;)
        delete (CDocTemplate*)m_templateList.GetNext(pos);
    m_templateList.RemoveAll();
    delete m_pRecentFileList;
    if (m_hDevMode != nullptr)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr)
        ::GlobalFree(m_hDevNames);
    if (m_atomApp != 0)
        ::GlobalDeleteAtom(m_atomApp);
    if (m_atomSystemTopic != 0)
        ::GlobalDeleteAtom(m_atomSystemTopic);
    free((void*)m_pszAppName);
    free((void*)m_pszExeName);
    free((void*)m_pszHelpFilePath);
    free((void*)m_pszProfileName);
    free((void*)m_pszRegistryKey);
    free(m_lpCmdLine);
    if (AfxGetThreadState()->m_pCurrentWinThread == this)
        AfxGetThreadState()->m_pCurrentWinThread = nullptr;
    if (g_pApp == this)
        g_pApp = nullptr;
    // GetCurrentThread gave a pseudo handle, which is not an owned handle to be closed, so it is
    // cleared before the base destructor runs.
    m_hThread = nullptr;
}

// The names that depend on the module: executable name, the title (string
// AFX_IDS_APP_TITLE, else the executable's name), the help file beside the
// executable and the INI file named after it.
void CWinApp::SetDefaultNames()
{
    // For C:\Apps\Demo.exe this yields the name Demo, the help file C:\Apps\Demo.HLP and the
    // profile Demo.INI. Only members that are still null are filled, so names the program has set
    // are kept.
    TCHAR path[MAX_PATH] = _T("");
    ::GetModuleFileName(m_hInstance, path, MAX_PATH);
    LPTSTR name = path;
    // CharNext steps over whole characters, so the second byte of a double-byte character is not
    // mistaken for a separator.
    for (LPTSTR p = path; *p != 0; p = ::CharNext(p))
    {
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    }
    TCHAR exeName[MAX_PATH];
    lstrcpyn(exeName, name, MAX_PATH);
    LPTSTR dot = std::strrchr(exeName, '.');
    if (dot != nullptr)
        *dot = 0;
    if (m_pszExeName == nullptr)
        m_pszExeName = DupString(exeName);
    if (m_pszAppName == nullptr)
    {
        CString title;
        if (title.LoadString(AFX_IDS_APP_TITLE))
            m_pszAppName = DupString(title);
        else
            m_pszAppName = DupString(exeName);
    }
    if (m_pszHelpFilePath == nullptr)
    {
        // name points into path, so replacing the extension here changes the full path that is
        // copied below.
        LPTSTR ext = std::strrchr(name, '.');
        if (ext != nullptr)
            lstrcpy(ext, _T(".HLP"));
        m_pszHelpFilePath = DupString(path);
    }
    if (m_pszProfileName == nullptr)
    {
        TCHAR ini[MAX_PATH];
        // The copy holds at most 254 characters and a terminator, which leaves room for the four
        // characters of the extension.
        lstrcpyn(ini, exeName, MAX_PATH - 5);
        lstrcat(ini, _T(".INI"));
        m_pszProfileName = DupString(ini);
    }
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    // The instance handle must be stored before SetDefaultNames, which asks for that module's file
    // name.
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    free(pApp->m_lpCmdLine);
    pApp->m_lpCmdLine = DupString(lpCmdLine != nullptr ? lpCmdLine : _T(""));
    pApp->m_nCmdShow = nCmdShow;
    pApp->m_hThread = ::GetCurrentThread();
    pApp->m_nThreadID = ::GetCurrentThreadId();
    AfxGetThreadState()->m_pCurrentWinThread = pApp;
    pApp->SetDefaultNames();
    return TRUE;
}

// Returns -1 when there is no application object or its initialization fails; otherwise the exit
// code comes from ExitInstance or Run.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) || !pApp->InitApplication())
        return -1;
    if (!pApp->InitInstance())
    {
        // A program that gives up at start still tidies up after itself.
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    // When the loop ends on WM_QUIT, wParam of that last message is the code given to
    // PostQuitMessage.
    return (int)m_msgCur.wParam;
}

int CWinApp::Run()
{
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);   // nothing to wait for
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    // The program's own resource wins; the table supplies system cursors only for the listed
    // identifiers, and any other missing one gives null.
    HCURSOR hCursor = LoadCursor(MAKEINTRESOURCE(nIDResource));
    if (hCursor != nullptr)
        return hCursor;
    static const struct { UINT id; LPCTSTR system; } kFallbacks[] = {
        { AFX_IDC_NODROPCRSR, IDC_NO }, { AFX_IDC_TRACKNWSE, IDC_SIZENWSE }, { AFX_IDC_TRACKNESW, IDC_SIZENESW },
        { AFX_IDC_TRACKNS, IDC_SIZENS }, { AFX_IDC_TRACKWE, IDC_SIZEWE }, { AFX_IDC_TRACK4WAY, IDC_SIZEALL },
        { AFX_IDC_MOVE4WAY, IDC_SIZEALL },
    };
    for (const auto& fallback : kFallbacks)
    {
        if (fallback.id == nIDResource)
            return ::LoadCursor(nullptr, fallback.system);
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Message boxes, wait cursor, help

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(nullptr, &hWndTop);

    // While the box is up, F1 asks for the prompt's help.
    DWORD* pdwContext = &m_dwPromptContext;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->IsFrameWnd())
        pdwContext = &static_cast<CFrameWnd*>(pMain)->m_dwPromptContext;
    // The old context is saved and put back afterwards, so a box opened while another is up does
    // not lose the outer one's help topic.
    DWORD dwOldContext = *pdwContext;
    if (nIDPrompt != 0)
        *pdwContext = HID_BASE_PROMPT + nIDPrompt;

    // A caller that chose no icon gets one by button type: an exclamation mark for OK boxes, a
    // question mark for Yes/No boxes. Other types stay without an icon.
    if ((nType & MB_ICONMASK) == 0)
    {
        switch (nType & MB_TYPEMASK)
        {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        }
    }

    EnableModeless(FALSE);
    int nResult = ::MessageBox(pOwner->GetSafeHwnd(), lpszPrompt, m_pszAppName, nType);
    EnableModeless(TRUE);
    *pdwContext = dwOldContext;
    if (hWndTop != nullptr)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return IDCANCEL;    // no application: nobody to ask, and nobody may wait
    return pApp->DoMessageBox(lpszText, nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    AfxLoadString(nIDPrompt, text);
    // The value -1 means that no help identifier was given, so the prompt's own identifier serves;
    // 0 asks for no help context.
    if (nIDHelp == (UINT)-1)
        nIDHelp = nIDPrompt;
    return AfxMessageBox((LPCTSTR)text, nType, nIDHelp);
}

// Replaces %1 to %9 with the matching strings: "%1 of %2" with "3" and "7" gives "3 of 7". A
// placeholder whose string is null or absent disappears, and any other percent sign is copied. The
// result is built separately, so the format or an argument may point into rString.
void AfxFormatStrings(CString& rString, LPCTSTR lpszFormat, LPCTSTR const* rglpsz, int nString)
{
    CString result;
    for (LPCTSTR p = lpszFormat; *p != 0; ++p)
    {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9')
        {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i] != nullptr)
                result += rglpsz[i];
            ++p;
        }
        else
        {
            result += *p;
        }
    }
    rString = result;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    CString format;
    AfxLoadString(nIDS, format);
    AfxFormatStrings(rString, format, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString format;
    AfxLoadString(nIDS, format);
    LPCTSTR args[2] = { lpsz1, lpsz2 };
    AfxFormatStrings(rString, format, args, 2);
}

// Two nested starts raise the count to 2; the first end leaves 1 and the wait cursor stays, the
// second reaches 0 and restores the saved one. Code 0 leaves the count alone and sets the matching
// cursor again.
void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
        // Only the outermost start saves the previous cursor; a nested one would save the wait
        // cursor itself.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    }
    else
    {
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore != nullptr ? m_hcurWaitCursorRestore : ::LoadCursor(nullptr, IDC_ARROW));
    }
}

void CWinApp::CallWinHelp(HWND hWnd, LPCTSTR lpszHelpFile, UINT nCmd, DWORD_PTR dwData)
{
    ::WinHelp(hWnd, lpszHelpFile, nCmd, dwData);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != nullptr)
        pMainWnd->WinHelp(dwData, nCmd);
    else
        CallWinHelp(nullptr, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::OnHelp()
{
    // Help opens at the current prompt's topic when there is one, otherwise at the contents.
    WinHelp(m_dwPromptContext != 0 ? m_dwPromptContext : 0, m_dwPromptContext != 0 ? HELP_CONTEXT : HELP_CONTENTS);
}

void CWinApp::OnHelpIndex()
{
    WinHelp(0L, HELP_INDEX);
}

void CWinApp::OnHelpFinder()
{
    WinHelp(0L, HELP_FINDER);
}

void CWinApp::OnHelpUsing()
{
    WinHelp(0L, HELP_HELPONHELP);
}

void CWinApp::EnableModeless(BOOL bEnable)
{
    // Counts nested requests: FALSE adds one, TRUE takes one away, and surplus TRUE calls stop at
    // zero.
    m_nModelessDisabled += bEnable ? -1 : 1;
    if (m_nModelessDisabled < 0)
        m_nModelessDisabled = 0;
}

void CWinApp::OnAppExit()
{
    // Sending WM_CLOSE takes the same path as closing the main window by hand, so its close
    // handler still decides.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}
