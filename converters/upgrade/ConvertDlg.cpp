/*
 * Connects the dialog's fields and buttons to the two kinds of run, manual and automatic. Text
 * moves between controls and members through UpdateData, so handlers read the fields before a run
 * and write them back afterwards. Both runs reach the conversion manager through a ManagerRun,
 * which lives only for that run and writes progress to the status box. The version is kept in
 * theApp and handed to the run by pointer. The automatic run starts from a command posted during
 * OnInitDialog.
 */
#include "ConvertDlg.h"

#include "AutomaticUpgrade.h"
#include "CommonDialogs.h"
#include "ConvertApp.h"
#include "DirDialog.h"
#include "Gdi.h"
#include "ManualConversion.h"
#include "MarrowbyIni.h"
#include "MarrowbyRes.h"
#include "UpgradePaths.h"
#include "Win32FileSystem.h"

#include "dvutil32.h"
#include "ollery.h"

#include <vector>

// ShowMessage passes these flags unchanged to MessageBoxA, so the values used by the conversion
// classes have to match the system's.
static_assert(kMessageExclamation == MB_ICONEXCLAMATION && kMessageOk == MB_OK, "message flags are the system's");

namespace {

// Name buffer of the file picker: room for a long multiple selection.
constexpr DWORD kPickedNamesBuffer = 32767;

// One conversion run: the conversion manager for its length, the status box
// it writes to and the dialog that owns the message boxes.
class ManagerRun : public UpgradeHost {
public:
    // Keeps a reference to the status box, so a run must not outlive its dialog.
    ManagerRun(HWND hDlg, CEdit& status) : m_hDlg(hDlg), m_status(status) {}

    int ConvertFile(const std::string& source, const std::string& target, unsigned long* version,
                    int moreThanOne) override
    {
        // The manager may write into both buffers.
        char sourceBuffer[OLLERY_PATH_BUFFER] = "";
        char targetBuffer[OLLERY_PATH_BUFFER] = "";
        // lstrcpynA cuts a name that does not fit, and a cut name would mean another file; callers
        // therefore test with FitsManagerBuffer first. Whatever the manager writes here is dropped
        // on return.
        lstrcpynA(sourceBuffer, source.c_str(), sizeof sourceBuffer);
        lstrcpynA(targetBuffer, target.c_str(), sizeof targetBuffer);
        return m_manager.ConvertFile(m_status.m_hWnd, sourceBuffer, targetBuffer, version, moreThanOne, 0);
    }

    void AppendStatus(const std::string& text) override
    {
        int end = m_status.GetWindowTextLength();
        // An empty selection at the end makes ReplaceSel insert there instead of replacing text.
        m_status.SetSel(end, end);
        m_status.ReplaceSel(text.c_str());
        m_status.UpdateWindow();    // the run holds the message loop: show progress as it comes
    }

    int ShowMessage(const std::string& text, const std::string& caption, unsigned flags) override
    {
        return ::MessageBoxA(m_hDlg, text.c_str(), caption.c_str(), flags);
    }

private:
    HWND m_hDlg;
    CEdit& m_status;
    CConversionManager m_manager;
};

}  // namespace

// ID_AUTOMATIC_UPGRADE has no entry here; OnCommand picks it out before the map is searched.
BEGIN_MESSAGE_MAP(CConvertDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_BROWSE_FILES, OnBrowseFiles)
    ON_BN_CLICKED(IDC_BROWSE_FOLDER, OnBrowseFolder)
    ON_BN_CLICKED(IDC_CONVERT, OnConvert)
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
    ON_EN_CHANGE(IDC_FILE_LIST, OnChangeFileList)
    ON_EN_KILLFOCUS(IDC_FILE_LIST, OnKillFocusField)
    ON_EN_KILLFOCUS(IDC_DESTINATION, OnKillFocusField)
END_MESSAGE_MAP()

CConvertDlg::CConvertDlg(CWnd* pParent)
    : CDialog(IDD_CONVERT_DIALOG, pParent), m_bAutomatic(FALSE), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

void CConvertDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Attaches m_status to its control on the first exchange, so the status box is usable only
    // after CDialog::OnInitDialog.
    DDX_Control(pDX, IDC_STATUS, m_status);
    DDX_Text(pDX, IDC_FILE_LIST, m_strFileList);
    DDX_Text(pDX, IDC_DESTINATION, m_strDestination);
}

BOOL CConvertDlg::OnInitDialog()
{
    Win32Profile profile(MarrowbyIni::FileName());
    // Set ahead of CDialog::OnInitDialog, whose data exchange copies the members into the fields;
    // a later assignment would not show.
    m_strDestination = MarrowbyIni(profile).LocalPath().c_str();
    m_strFileFolder = m_strDestination;
    m_strDirFolder = m_strDestination;
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    UpdateConvertButton();
    // Posted, not called, so that initialization finishes before the long run begins.
    if (m_bAutomatic)
        PostMessage(WM_COMMAND, ID_AUTOMATIC_UPGRADE, 0);
    return TRUE;
}

BOOL CConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam tells the posted command from a control's notification, which carries the
    // control's window handle.
    if (LOWORD(wParam) == ID_AUTOMATIC_UPGRADE && lParam == 0) {
        OnAutomaticUpgrade();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CConvertDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect rect;
    GetClientRect(&rect);
    // The + 1 rounds an odd gap up: a client width of 37 and an icon of 32 give (37 - 32 + 1) / 2
    // = 3.
    int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

HCURSOR CConvertDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

BOOL CConvertDlg::OnHelpInfo(HELPINFO*)
{
    OnHelpButton();
    return TRUE;
}

// Asks the control for its length, as m_strFileList lags behind the typing until the next
// UpdateData.
void CConvertDlg::UpdateConvertButton()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CONVERT), ::GetWindowTextLength(::GetDlgItem(m_hWnd, IDC_FILE_LIST)) > 0);
}

void CConvertDlg::RepaintStatus()
{
    m_status.Invalidate();
    m_status.UpdateWindow();
}

void CConvertDlg::OnChangeFileList()
{
    UpdateConvertButton();
}

// Saves both fields when either loses the focus. The pickers end with UpdateData(FALSE), which
// rewrites both, and would otherwise undo typed text.
void CConvertDlg::OnKillFocusField()
{
    UpdateData(TRUE);
}

void CConvertDlg::OnBrowseFiles()
{
    CString filter;
    filter.LoadString(IDS_FILE_FILTER);
    // OFN_NOCHANGEDIR keeps the temporary folder current, since relative names in the list are
    // resolved against it.
    CFileDialog dialog(TRUE, NULL, NULL, OFN_ALLOWMULTISELECT | OFN_LONGNAMES | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       filter, this);
    // Has to live until the loop below ends, because GetNextPathName reads the names from it. The
    // zero fill means no name is suggested at first.
    std::vector<char> names(kPickedNamesBuffer, '\0');
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kPickedNamesBuffer;
    dialog.m_ofn.lpstrInitialDir = m_strFileFolder.IsEmpty() ? NULL : (LPCTSTR)m_strFileFolder;
    if (dialog.DoModal() != IDOK)
        return;

    std::string list;
    POSITION pos = dialog.GetStartPosition();
    while (pos != NULL) {
        std::string path = (LPCTSTR)dialog.GetNextPathName(pos);
        // The first path also decides where the picker opens next time. Two picks give
        // "C:\a\x.key;C:\a\y.key", the form ExpandFileList splits.
        if (list.empty())
            m_strFileFolder = DriveAndFolder(path).c_str();
        else
            list += ";";
        list += path;
    }
    m_strFileList = list.c_str();
    UpdateData(FALSE);
    UpdateConvertButton();
}

void CConvertDlg::OnBrowseFolder()
{
    CDirDialog dialog(m_strDirFolder, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The picked path carries a file name, which is removed to leave the folder.
    m_strDestination = FolderOfPickedPath((LPCTSTR)dialog.GetPathName()).c_str();
    m_strDirFolder = m_strDestination;
    UpdateData(FALSE);
}

void CConvertDlg::OnConvert()
{
    UpdateData(TRUE);
    CWnd* pExit = GetDlgItem(IDCANCEL);
    // Exit stays disabled until the run is over, as the message boxes shown meanwhile dispatch
    // messages; each way through must reach the line enabling it again.
    pExit->EnableWindow(FALSE);

    Win32FileSystem files;
    ManualConversion::Result result;
    {
        // The inner block ends the manager before the fields are updated, while `result` survives
        // it.
        ManagerRun run(m_hWnd, m_status);
        theApp.m_dwConversionVersion = theApp.m_wVersion;
        result = ManualConversion(run, files)
                     .Run((LPCTSTR)m_strFileList, (LPCTSTR)m_strDestination, &theApp.m_dwConversionVersion);
    }
    // The next run starts from the version the manager left.
    theApp.m_wVersion = (WORD)theApp.m_dwConversionVersion;

    m_strDestination = result.destination.c_str();
    // A refused destination returns before the list is expanded, so copying the empty expandedList
    // would wipe out what the user typed.
    if (result.outcome != ManualConversion::kInvalidDestination)
        m_strFileList = result.expandedList.c_str();
    // The list is cleared once at least one file reached the manager; otherwise the expanded names
    // stay for correction.
    if (result.filesPassed > 0)
        m_strFileList.Empty();
    UpdateData(FALSE);
    UpdateConvertButton();
    RepaintStatus();
    pExit->EnableWindow(TRUE);
    if (result.outcome == ManualConversion::kInvalidDestination)
        GotoDlgCtrl(GetDlgItem(IDC_DESTINATION));
}

void CConvertDlg::OnAutomaticUpgrade()
{
    UpdateWindow();     // the whole dialog is seen before the run holds its loop
    UpdateData(TRUE);
    Win32FileSystem files;
    Win32Profile profile(MarrowbyIni::FileName());
    MarrowbyIni ini(profile);
    {
        ManagerRun run(m_hWnd, m_status);
        // No starting version is set here: Run derives it from the old installation's version
        // text.
        AutomaticUpgrade(run, files, ini).Run((LPCTSTR)m_strDestination, &theApp.m_dwConversionVersion);
    }
    RepaintStatus();
}

void CConvertDlg::OnAbout()
{
    dvUtilAboutDialog(m_hWnd, AfxGetInstanceHandle());
}

void CConvertDlg::OnHelpButton()
{
    // Starts as an empty string, so JoinPath is given a terminated one even if the call leaves the
    // buffer alone.
    char folder[kManagerPathBuffer] = "";
    dvUtilHelpPath(folder, sizeof folder);
    std::string helpFile = JoinPath(folder, "dv4.hlp");
    AfxGetApp()->CallWinHelp(m_hWnd, helpFile.c_str(), HELP_CONTEXT, HELP_CONTEXT_CONVERT);
}
