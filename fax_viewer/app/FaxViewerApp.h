// The application object of the fax viewer. It holds the settings blocks,
// reads them from DV4.INI at start and writes them back at exit, and hands
// copies to the view, the frame, the document and the dialogs.
#pragma once

#include "FrameworkWin.h"
#include "SettingsBlocks.h"

class CFaxViewerApp : public CWinApp
{
public:
    CFaxViewerApp();
    ~CFaxViewerApp() override;

    int ExitInstance() override;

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
    static void ChangeToDirectory(LPCTSTR lpszPath);

    // Switch noframe: no settings read or written.
    BOOL m_bNoFrame;
    BOOL m_bFirstPage;
    BOOL m_bScanMode;
    HWND m_hCallerWnd;
    // The blocks themselves; the scan commands change the scanner fields in place.
    ViewerSettings m_settings;

protected:
    // The screen's width in pixels, which decides the large-button defaults.
    virtual int GetScreenWidth();

    UINT m_nClipboardFormat;
    UINT m_nDirChangeMessage;
    BOOL m_bOcrEditorOpen;
    BOOL m_bSettingsLoaded;

private:
    BOOL ReadPathsKey(UINT nKeyId, CString& path);
};
