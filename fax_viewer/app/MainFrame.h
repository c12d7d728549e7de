// The viewer's main window: the single-document frame with the Vimble Bar,
// the Annotation Toolbar, the status line and the pane line; it keeps their
// layout across runs, answers the viewer's own DDE conversation, routes
// help, and hands the window's and the view's state back to the
// application when it closes.
#pragma once

#include "ControlBars.h"
#include "FrameworkWin.h"
#include "VimbleBar.h"

class CFaxView;
class CFaxViewerApp;

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    void ActivateFrame(int nCmdShow = -1) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    BOOL RealizeViewPalette();
    BOOL RealizePalette(BOOL bBackground, int* pnChanged);
    void FixDockState(LPCTSTR lpszSection);

    CStatusBar* GetStatusBar() { return &m_wndPaneLine; }
    CVimbleBar* GetVimbleBar() { return &m_wndVimbleBar; }
    CVimbleBar* GetAnnotationBar() { return &m_wndAnnotationBar; }
    HMENU GetPopup(int i) const { return i >= 0 && i < kPopups ? m_hPopups[i] : nullptr; }

    // TRUE while the document's scan command has the scanner open.
    BOOL m_bScannerBusy;

protected:
    enum { kPopups = 7 };

    BOOL CreateBars();
    BOOL CreateStatusBars();
    CFaxView* GetFaxView() const;
    DWORD ToolBarStyle(BOOL bToolTips) const;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnClose();
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnPaletteChanged(CWnd* pFocusWnd);
    BOOL OnQueryNewPalette();
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    LRESULT OnHelpRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeInitiateMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeExecuteMsg(WPARAM wParam, LPARAM lParam);
    void OnShowAnnotation();
    void OnUpdateShowAnnotation(CCmdUI* pCmdUI);
    void OnViewVimbleBar();
    void OnUpdateViewVimbleBar(CCmdUI* pCmdUI);
    void OnViewAnnotationBar();
    void OnUpdateViewAnnotationBar(CCmdUI* pCmdUI);
    void OnViewPaneLine();
    void OnUpdateViewPaneLine(CCmdUI* pCmdUI);
    void OnToolTips();
    void OnUpdateToolTips(CCmdUI* pCmdUI);
    void OnLargeButtons();
    void OnUpdateLargeButtons(CCmdUI* pCmdUI);
    void OnHelpSearch();
    void OnAppExitCommand();

    // The frame is its own last active popup: no dialog is up.
    BOOL IsFree() const;

    CFont m_fontBars;
    CVimbleBar m_wndVimbleBar;
    CVimbleBar m_wndAnnotationBar;
    CStatusBar m_wndStatusBar;
    CStatusBar m_wndPaneLine;
    BOOL m_bLargeButtons;
    BOOL m_bAnnotationBarWanted;
    BOOL m_bAnnotationsShown;
    HMENU m_hPopups[kPopups];
    BOOL m_bPaletteGuard;

    DECLARE_MESSAGE_MAP()
};
