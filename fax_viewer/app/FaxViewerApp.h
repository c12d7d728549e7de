// The application object of the fax viewer. It holds the settings blocks,
// reads them from DV4.INI at start and writes them back at exit, and hands
// copies to the view, the frame, the document and the dialogs.
#pragma once

#include "FrameworkWin.h"
#include "SettingsBlocks.h"
#include "StartSwitches.h"

// Sent to the caller window when a scan for it ends: wParam a global atom of
// the document's path (the caller deletes it) and lParam -1, or 0 and 1 for
// an untitled document.
#define WM_SCANDONE (WM_USER + 0x29A)
// Help requests sent to the main frame (wParam 0x83, 0x84, 0x87).
#define WM_HELPREQUEST (WM_USER + 100)

class CFaxViewerApp : public CWinApp
{
public:
    CFaxViewerApp();
    ~CFaxViewerApp() override;

    BOOL InitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    int ExitInstance() override;
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;
    void AddToRecentFileList(LPCTSTR lpszPathName) override;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    BOOL OnDDECommand(LPTSTR lpszCommand) override;

    // The start switches of a command line take effect (the caller window
    // only when it is a window).
    void ApplySwitches(const StartSwitches& switches);
    // HKCR\<type>\shell\print\command: the quoted program path, then " /p %1".
    void RegisterShellPrintCommand();
    // Scan, print or nothing after the first document; FALSE when the
    // program ends.
    BOOL RunStartupActions();
    // Message boxes owned by the caller window (noframe with hwnd:).
    int CallerMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    void OnAppAbout();

    // Background rendering pending: the busy cursor.
    BOOL IsBusy() const;
    void SetBusy(BOOL bBusy);
    void UpdateCursor();
    BOOL GetAnnotateOption() const { return m_bAnnotate; }
    ATOM GetDdeNameAtom() const { return m_atomDdeName; }

    // One command at a time: a command that runs a message loop of its own
    // (a progress dialog, the scanner) keeps menus, keys, buttons and DDE
    // commands out until it ends.
    BOOL IsInCommand() const { return m_nCommandDepth > 0; }
    class CommandScope
    {
    public:
        explicit CommandScope(CFaxViewerApp* pApp) : m_pApp(pApp) { if (m_pApp) ++m_pApp->m_nCommandDepth; }
        ~CommandScope() { if (m_pApp) --m_pApp->m_nCommandDepth; }
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;
    private:
        CFaxViewerApp* m_pApp;
    };

    // The profile file becomes DV4.INI, and the help file DV4.HLP in the
    // package's program folder when the task-path library names one.
    void InitProfileAndHelp();

    // Every setting, once, after the switches are read (nothing under
    // noframe); the registered clipboard format and message come with them.
    void LoadSettings();
    // Every setting, at exit; only when LoadSettings read them, so that a
    // start that failed or ran without a frame leaves the file as it was.
    void SaveSettings();
    BOOL AreSettingsLoaded() const { return m_bSettingsLoaded; }

    // Copies of the blocks, out and in.
    AnnotationDefaults GetAnnotationDefaults() const { return m_settings.annotation; }
    void SetAnnotationDefaults(const AnnotationDefaults& defaults) { m_settings.annotation = defaults; }
    CleanupOptions GetCleanupOptions() const { return m_settings.cleanup; }
    void SetCleanupOptions(const CleanupOptions& options) { m_settings.cleanup = options; }
    OcrOptions GetOcrOptions() const { return m_settings.ocr; }
    void SetOcrOptions(const OcrOptions& options) { m_settings.ocr = options; }
    BarFlags GetBarFlags() const { return m_settings.bars; }
    void SetBarFlags(const BarFlags& flags) { m_settings.bars = flags; }
    const WINDOWPLACEMENT& GetWindowPlacement() const { return m_settings.placement; }
    void SetWindowPlacement(const WINDOWPLACEMENT& placement) { m_settings.placement = placement; }
    void GetZoom(int& nNum, int& nDen) const { nNum = m_settings.zoom.m_nNum; nDen = m_settings.zoom.m_nDen; }
    void SetZoom(int nNum, int nDen) { m_settings.zoom = CZoomRatio(nNum, nDen); }
    BOOL GetAntiAlias() const { return m_settings.bAntiAlias; }
    void SetAntiAlias(BOOL bAntiAlias) { m_settings.bAntiAlias = bAntiAlias; }
    BOOL GetThumbnails() const { return m_settings.bThumbnails; }
    void SetThumbnails(BOOL bThumbnails) { m_settings.bThumbnails = bThumbnails; }
    BOOL GetFastScreenUpdate() const { return m_settings.bFastScreenUpdate; }
    void SetFastScreenUpdate(BOOL bFast) { m_settings.bFastScreenUpdate = bFast; }
    UINT GetClipboardFormat() const { return m_nClipboardFormat; }
    UINT GetDirChangeMessage() const { return m_nDirChangeMessage; }
    BOOL IsOcrEditorOpen() const { return m_bOcrEditorOpen; }
    void SetOcrEditorOpen(BOOL bOpen) { m_bOcrEditorOpen = bOpen; }

    // Read or written in the file at the moment of use; FALSE only when the
    // section or key name cannot be loaded.
    BOOL GetOcrOutputDirectory(CString& folder);
    BOOL SetOcrOutputDirectory(LPCTSTR lpszFolder);
    BOOL GetOutBoxPath(CString& path);
    BOOL GetInBoxPath(CString& path);
    BOOL GetSentFaxesPath(CString& path);

    // Start switches the document asks about (set by the start-up code).
    BOOL IsFirstPageOnly() const { return m_bFirstPage; }
    BOOL IsScanMode() const { return m_bScanMode; }
    HWND GetCallerWindow() const { return m_hCallerWnd; }
    // Makes the drive and folder of a file path the current directory.
    static BOOL ChangeToDirectory(LPCTSTR lpszPath);

    // Switch noframe: no settings read or written.
    BOOL m_bNoFrame;
    BOOL m_bFirstPage;
    BOOL m_bScanMode;
    HWND m_hCallerWnd;
    BOOL m_bNoMessages;
    BOOL m_bNoScroll;
    BOOL m_bAnnotate;
    BOOL m_bPrintAndExit;       // p
    BOOL m_bPrintSilentExit;    // u
    BOOL m_bPrintSilent;        // r
    CString m_strClassName;     // class: the frame's window class
    // The blocks themselves; the scan commands change the scanner fields in place.
    ViewerSettings m_settings;

protected:
    // The screen's width in pixels, which decides the large-button defaults.
    virtual int GetScreenWidth();

    UINT m_nClipboardFormat;
    UINT m_nDirChangeMessage;
    BOOL m_bOcrEditorOpen;
    BOOL m_bSettingsLoaded;
    BOOL m_bBusy;
    ATOM m_atomDdeName;
    int m_nCommandDepth;

    DECLARE_MESSAGE_MAP()

private:
    BOOL ReadPathsKey(UINT nKeyId, CString& path);
};
