/*
 * Manages the viewer's profile data from start to exit. InitProfileAndHelp names the profile file
 * first, LoadSettings then fills m_settings and the recent file list, and SaveSettings writes both
 * back when the program ends. The flag m_bSettingsLoaded links the last two, so values that were
 * not read are not written. The OCR and mailbox folders bypass m_settings and go to the profile at
 * each call.
 */
#include "FaxViewerApp.h"

#include "AppProfileStore.h"
#include "SettingsFile.h"
#include "TaskPathLibrary.h"
#include "TaskPathText.h"
#include "resources/AppResources.h"

#include <cstdlib>

namespace
{
const int kRecentFiles = 4;
const int kRecentFileDisplayLength = 30;

// MFC releases these strings with free, so the new value must come from the same heap. The old
// string is freed before the copy is made, so lpszValue must not point into it.
void ReplaceHeapString(LPCTSTR& member, LPCTSTR lpszValue)
{
    free((void*)member);
    member = _strdup(lpszValue);
}
}

CFaxViewerApp::CFaxViewerApp()
    : m_bNoFrame(FALSE), m_bFirstPage(FALSE), m_bScanMode(FALSE), m_hCallerWnd(nullptr),
      m_nClipboardFormat(0), m_nDirChangeMessage(0), m_bOcrEditorOpen(FALSE),
      m_bSettingsLoaded(FALSE), m_bBusy(FALSE), m_atomDdeName(0), m_nCommandDepth(0)
{
    m_bNoMessages = m_bNoScroll = m_bAnnotate = FALSE;
    m_bPrintAndExit = m_bPrintSilentExit = m_bPrintSilent = FALSE;
}

CFaxViewerApp::~CFaxViewerApp()
{
    // Global atoms outlive the process that added them, so this one has to be removed explicitly.
    if (m_atomDdeName != 0)
        ::GlobalDeleteAtom(m_atomDdeName);
}

int CFaxViewerApp::ExitInstance()
{
    // Our own settings only: the framework's standard profile saving is not run.
    SaveSettings();
    return (int)m_msgCur.wParam;
}

// Must run before the first profile access. If a resource string or the task path is unavailable,
// the name the framework chose stays in force.
void CFaxViewerApp::InitProfileAndHelp()
{
    Enable3dControls();
    CString profile;
    if (profile.LoadString(IDS_PROFILE_NAME))
        ReplaceHeapString(m_pszProfileName, profile);
    CString helpName, folder, helpPath;
    if (helpName.LoadString(IDS_HELP_FILE_NAME) && CTaskPathLibrary::GetTaskPath(folder) &&
        JoinTaskPath(folder, helpName, helpPath))
        ReplaceHeapString(m_pszHelpFilePath, helpPath);
}

int CFaxViewerApp::GetScreenWidth()
{
    HDC hdc = ::GetDC(nullptr);
    int nWidth = ::GetDeviceCaps(hdc, HORZRES);
    ::ReleaseDC(nullptr, hdc);
    return nWidth;
}

void CFaxViewerApp::LoadSettings()
{
    // Under noframe the clipboard format and the message number stay 0 as well.
    if (m_bNoFrame)
        return;
    m_nClipboardFormat = ::RegisterClipboardFormat(_T("Fax Annotation"));
    m_nDirChangeMessage = ::RegisterWindowMessage(_T("DV_FAX_DIR_CHANGE"));

    CAppProfileStore store(*this);
    // ApplySwitches may already have set m_nCmdShow to hidden for a print run, so it must come
    // before this call.
    CSettingsFile::Environment env = { GetScreenWidth(), m_nCmdShow };
    CSettingsFile(store).Load(m_settings, env);

    CString section, entryFormat;
    if (section.LoadString(IDS_SECTION_VIEWER) && entryFormat.LoadString(IDS_KEY_MRU_FILE))
    {
        // The framework's list is replaced only when both strings load; otherwise the existing one
        // stays. The application object owns the new list.
        delete m_pRecentFileList;
        m_pRecentFileList =
            new CRecentFileList(ID_FILE_MRU_FILE1, section, entryFormat, kRecentFiles, kRecentFileDisplayLength);
        m_pRecentFileList->ReadList();
    }
    m_bSettingsLoaded = TRUE;
}

void CFaxViewerApp::SaveSettings()
{
    if (m_bNoFrame || !m_bSettingsLoaded)
        return;
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
    CAppProfileStore store(*this);
    CSettingsFile(store).Save(m_settings);
}

BOOL CFaxViewerApp::GetOcrOutputDirectory(CString& folder)
{
    // Emptied first, so a failed call leaves no old folder behind. ReadPathsKey differs: on
    // failure it leaves the caller's string untouched.
    folder.Empty();
    CString section, key;
    if (!section.LoadString(IDS_SECTION_OCR) || !key.LoadString(IDS_KEY_OCR_OUTPUT_DIR))
        return FALSE;
    // A key absent from the profile gives an empty folder and still TRUE, so callers must test the
    // string too.
    folder = GetProfileString(section, key, _T(""));
    return TRUE;
}

BOOL CFaxViewerApp::SetOcrOutputDirectory(LPCTSTR lpszFolder)
{
    CString section, key;
    if (!section.LoadString(IDS_SECTION_OCR) || !key.LoadString(IDS_KEY_OCR_OUTPUT_DIR))
        return FALSE;
    // The result also reports whether the write itself succeeded.
    return WriteProfileString(section, key, lpszFolder);
}

// The three mailbox getters share this and differ only in the key's resource id.
BOOL CFaxViewerApp::ReadPathsKey(UINT nKeyId, CString& path)
{
    CString section, key;
    if (!section.LoadString(IDS_SECTION_PATHS) || !key.LoadString(nKeyId))
        return FALSE;
    path = GetProfileString(section, key, _T(""));
    return TRUE;
}

BOOL CFaxViewerApp::GetOutBoxPath(CString& path)
{
    return ReadPathsKey(IDS_KEY_OUTBOX, path);
}

BOOL CFaxViewerApp::GetInBoxPath(CString& path)
{
    return ReadPathsKey(IDS_KEY_INBOX, path);
}

BOOL CFaxViewerApp::GetSentFaxesPath(CString& path)
{
    return ReadPathsKey(IDS_KEY_SENTFAXES, path);
}
