/*
 * Builds the main window, carries out its commands and DDE requests, and hands its state back on
 * closing. LoadFrame leads to OnCreate, which makes the bars from the application's flags and then
 * applies the saved layout; OnClose stores placement, view defaults, flags and layout again.
 * Commands, DDE verbs and closing first ask the application whether a command is running, so that
 * none starts inside another. The annotation state and the wish for the annotation bar are held
 * apart, so the bar can return with the annotations. With m_bNoFrame set, no bars are made and
 * nothing is stored.
 */
#include "MainFrame.h"

#include "FaxView.h"
#include "FaxViewerApp.h"
#include "FrameRules.h"
#include "TaskPathLibrary.h"
#include "resources/AppResources.h"
#include "resources/LumaretResources.h"

#include <dde.h>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_VIEW_SHOW_ANNOTATION, OnShowAnnotation)
    ON_WM_SETCURSOR()
    ON_WM_PALETTECHANGED()
    ON_WM_QUERYNEWPALETTE()
    ON_MESSAGE(WM_HELPREQUEST, OnHelpRequest)
    ON_COMMAND(ID_VIEW_TOOLBAR, OnViewVimbleBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewVimbleBar)
    ON_COMMAND(ID_VIEW_ANNOTATION_BAR, OnViewAnnotationBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ANNOTATION_BAR, OnUpdateViewAnnotationBar)
    ON_COMMAND(ID_VIEW_TOOLTIPS, OnToolTips)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLTIPS, OnUpdateToolTips)
    ON_COMMAND(ID_VIEW_LARGE_BARS, OnLargeButtons)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LARGE_BARS, OnUpdateLargeButtons)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_ANNOTATION, OnUpdateShowAnnotation)
    ON_COMMAND(ID_VIEW_PANE_LINE, OnViewPaneLine)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PANE_LINE, OnUpdateViewPaneLine)
    ON_WM_MENUSELECT()
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpIndex)
    ON_COMMAND(ID_HELP_SEARCH, OnHelpSearch)
    ON_COMMAND(ID_APP_EXIT, OnAppExitCommand)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_DDE_INITIATE, OnDdeInitiateMsg)
    ON_MESSAGE(WM_DDE_EXECUTE, OnDdeExecuteMsg)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
END_MESSAGE_MAP()

namespace
{
// Null when there is no application object or it is of another class, hence the null tests
// throughout.
CFaxViewerApp* ViewerApp() { return dynamic_cast<CFaxViewerApp*>(AfxGetApp()); }

// The order here is the order of the panes from left to right, so a pane's index follows from its
// place in this table.
const UINT kPaneIndicators[] = {
    ID_INDICATOR_PAGE, ID_INDICATOR_ZOOM, ID_INDICATOR_LINE_WIDTH, ID_INDICATOR_LINE_COLOR,
    ID_INDICATOR_FILL_COLOR, ID_INDICATOR_TEXT_COLOR, ID_INDICATOR_FONT,
};

const UINT kStatusIndicators[] = {ID_SEPARATOR};

// Prompts of second-level popups: (top-level position, position, prompt).
struct PopupPrompt { int nMenu, nItem; UINT nPrompt; };
// A popup item has a position but no command id, so its prompt has to be looked up by place: {2,
// 1, ...} is the second item of the third top-level menu. Inserting or moving items in the menu
// resource means changing these numbers too.
const PopupPrompt kPopupPrompts[] = {
    {2, 0, IDS_PROMPT_ZOOM}, {2, 1, IDS_PROMPT_FIT_WINDOW}, {2, 8, IDS_PROMPT_ROTATE},
    {4, 4, IDS_PROMPT_DRAWING_TOOLS}, {4, 10, IDS_PROMPT_TEXT_PROPERTIES},
    {4, 11, IDS_PROMPT_BITMAP_PROPERTIES}, {4, 12, IDS_PROMPT_HIGHLIGHT_PROPERTIES},
};

// Records of the frame's saved dock layout as the repair sees them.
std::vector<DockRecord> ToRecords(const CDockState& state)
{
    // Record i describes m_arrBarInfo[i], the match FromRecords relies on. The bar arrays hold
    // plain ids stored as pointers, which is why they are cast to numbers and not followed.
    std::vector<DockRecord> records;
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        const CControlBarInfo* pInfo = static_cast<const CControlBarInfo*>(state.m_arrBarInfo[i]);
        DockRecord r{pInfo->m_nBarID, pInfo->m_uMRUDockID, {}};
        for (int j = 0; j < pInfo->m_arrBarID.GetSize(); ++j)
            r.bars.push_back((unsigned)(UINT_PTR)pInfo->m_arrBarID[j]);
        records.push_back(r);
    }
    return records;
}

void FromRecords(const std::vector<DockRecord>& records, CDockState& state)
{
    // Records are matched by position, so the repair between the two calls must not reorder or
    // remove them. The bar lists are written back; a changed nBarId or nLastDockId would be
    // ignored.
    for (int i = 0; i < state.m_arrBarInfo.GetSize() && i < (int)records.size(); ++i) {
        CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        pInfo->m_arrBarID.RemoveAll();
        for (unsigned id : records[size_t(i)].bars)
            pInfo->m_arrBarID.Add((void*)(UINT_PTR)id);
    }
}
}

// m_bPaletteGuard reads the other way round from its name: TRUE means palette messages may be
// handled, FALSE that one is being handled now.
CMainFrame::CMainFrame()
    : m_bScannerBusy(FALSE), m_bLargeButtons(FALSE), m_bAnnotationBarWanted(FALSE), m_bAnnotationsShown(FALSE),
      m_bPaletteGuard(TRUE)
{
    for (HMENU& h : m_hPopups)
        h = nullptr;
}

CMainFrame::~CMainFrame() = default;

CFaxView* CMainFrame::GetFaxView() const
{
    return dynamic_cast<CFaxView*>(GetActiveView());
}

BOOL CMainFrame::IsFree() const
{
    // Both tests are needed: an owned dialog shows up as the last active popup, while a modal loop
    // may have disabled the frame without such a popup.
    return ::GetLastActivePopup(m_hWnd) == m_hWnd && ::IsWindowEnabled(m_hWnd);
}

// --- creation ---------------------------------------------------------------------

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp == nullptr || pApp->m_strClassName.IsEmpty())
        return TRUE;
    WNDCLASS wc;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The window class is registered once under the application's own name; a second window finds
    // it here, as registering the same name again would fail. The first time, the class the base
    // call put in cs is copied, so window procedure, icon and brush stay the same and the name and
    // instance alone are replaced.
    if (!::GetClassInfo(hInst, pApp->m_strClassName, &wc)) {
        if (!::GetClassInfo(hInst, cs.lpszClass, &wc))
            return FALSE;
        wc.lpszClassName = pApp->m_strClassName;
        wc.hInstance = hInst;
        if (!::RegisterClass(&wc))
            return FALSE;
    }
    cs.lpszClass = pApp->m_strClassName;
    return TRUE;
}

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp != nullptr && pApp->m_bNoFrame) {
        // A child window cannot be created without a parent, so the desktop takes that part when
        // the caller gives none.
        dwDefaultStyle = WS_CHILD | WS_CLIPSIBLINGS;
        if (pParentWnd == nullptr)
            pParentWnd = CWnd::GetDesktopWindow();
    }
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    HMENU hMenu = ::GetMenu(m_hWnd);
    // OnMenuSelect later compares these handles with the menu a popup item lies in. They can be
    // fetched only now that the base call has attached the menu; a position past its end gives
    // NULL.
    for (int i = 0; i < kPopups; ++i)
        m_hPopups[i] = hMenu != nullptr ? ::GetSubMenu(hMenu, i) : nullptr;
    return TRUE;
}

DWORD CMainFrame::ToolBarStyle(BOOL bToolTips) const
{
    DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_SIZE_DYNAMIC;
    // CBRS_FLYBY goes with the tips: it makes the command prompt follow the pointer as well, so
    // both switch together.
    return bToolTips ? dwStyle | CBRS_TOOLTIPS | CBRS_FLYBY : dwStyle;
}

BOOL CMainFrame::CreateBars()
{
    BarFlags flags = ViewerApp() != nullptr ? ViewerApp()->GetBarFlags() : BarFlags{TRUE, TRUE, FALSE};
    DWORD dwStyle = ToolBarStyle(flags.bToolTips);
    CString caption;
    caption.LoadString(IDS_VIMBLE_BAR_CAPTION);
    if (!m_wndVimbleBar.CreateNextBar(this, dwStyle, flags.bLargeButtons ? IDR_VIMBLE_LARGE : IDR_VIMBLE_SMALL,
                                      flags.bLargeButtons, caption))
        return FALSE;
    caption.LoadString(IDS_ANNOTATION_BAR_CAPTION);
    if (!m_wndAnnotationBar.CreateNextBar(this, dwStyle,
                                          flags.bLargeButtons ? IDR_ANNOTATION_LARGE : IDR_ANNOTATION_SMALL,
                                          flags.bLargeButtons, caption))
        return FALSE;
    // Docking is enabled on the bars and on the frame before either bar is docked: the frame's
    // call creates the dock bars that DockControlBar searches, and a bar docks only at sides it
    // has enabled.
    m_wndVimbleBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndAnnotationBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndVimbleBar);
    DockControlBar(&m_wndAnnotationBar);
    m_bLargeButtons = flags.bLargeButtons;
    m_bAnnotationBarWanted = flags.bAnnotationBar;
    return TRUE;
}

BOOL CMainFrame::CreateStatusBars()
{
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    if (!m_wndStatusBar.Create(this, dwStyle, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kStatusIndicators, 1))
        return FALSE;
    LOGFONT lf = {};
    HDC hdc = ::GetDC(m_wndStatusBar.m_hWnd);
    // A negative height asks for character height without internal leading. Eight points at 96
    // dots per inch are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, giving -11.
    lf.lfHeight = -::MulDiv(8, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    ::ReleaseDC(m_wndStatusBar.m_hWnd, hdc);
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpy(lf.lfFaceName, _T("MS Sans Serif"));
    // A window does not own the font set on it, so this one must outlive both status bars. It is
    // declared ahead of them in the class and is therefore destroyed after them.
    m_fontBars.CreateFontIndirect(&lf);
    m_wndStatusBar.SetFont(&m_fontBars);
    if (!m_wndPaneLine.Create(this, dwStyle, AFX_IDW_PANE_LINE) ||
        !m_wndPaneLine.SetIndicators(kPaneIndicators, int(sizeof kPaneIndicators / sizeof kPaneIndicators[0])))
        return FALSE;
    m_wndPaneLine.SetFont(&m_fontBars);
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    CFaxViewerApp* pApp = ViewerApp();
    // Without a frame, creation succeeds here with the bar objects still lacking windows.
    if (pApp != nullptr && pApp->m_bNoFrame)
        return 0;
    if (!CreateBars() || !CreateStatusBars())
        return -1;
    CString section;
    // The layout names bars by id, so it can be applied only after the bars exist and can dock. If
    // the section name does not load, the default docking stays.
    if (section.LoadString(IDS_SECTION_BAR_STATE))
        LoadBarState(section);
    m_bAnnotationsShown = pApp != nullptr && pApp->GetAnnotateOption();
    // The frame is not shown yet: the bar's own style tells whether it will be.
    BOOL bBarShown = (m_wndAnnotationBar.GetStyle() & WS_VISIBLE) != 0;
    // The layout just loaded may show the bar while annotations are off, or hide it while they are
    // on. The annotate option decides, and m_bAnnotationBarWanted keeps the value CreateBars gave
    // it.
    if (m_bAnnotationsShown != bBarShown)
        ShowControlBar(&m_wndAnnotationBar, m_bAnnotationsShown, FALSE);
    return 0;
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    static BOOL s_bActivated = FALSE;
    CFaxViewerApp* pApp = ViewerApp();
    // The saved placement is applied once per run; later activations must not move a window the
    // user has since placed.
    if (!s_bActivated && pApp != nullptr && !pApp->m_bNoFrame) {
        s_bActivated = TRUE;
        WINDOWPLACEMENT wp = pApp->GetWindowPlacement();
        const RECT& r = wp.rcNormalPosition;
        // An edge of -1 means there is no saved position, and the window stays where it was
        // created.
        if (r.left != -1 && r.top != -1 && r.right != -1 && r.bottom != -1) {
            WINDOWPLACEMENT apply = wp;
            apply.length = sizeof apply;
            // This call only sets the position, showing the window without activating it; the base
            // call below does the real showing. A saved maximized state is passed on to it, while
            // a saved minimized one is ignored and the caller's nCmdShow applies.
            apply.showCmd = nCmdShow == SW_HIDE ? SW_HIDE : SW_SHOWNA;
            ::SetWindowPlacement(m_hWnd, &apply);
        }
        if (wp.showCmd == SW_SHOWMAXIMIZED)
            nCmdShow = SW_SHOWMAXIMIZED;
    }
    CFrameWnd::ActivateFrame(nCmdShow);
}

// --- commands -----------------------------------------------------------------------

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A menu, key or button command that reaches the frame while another
    // runs its own message loop (a progress dialog, a scanner) waits: the
    // running one may still use the document this one would change.
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp != nullptr && pApp->IsInCommand()) {
        ::MessageBeep(0);
        return TRUE;
    }
    // The scope has to live across the base call, because a handler run from there may start a
    // message loop that delivers the next command.
    CFaxViewerApp::CommandScope scope(pApp);
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::OnAppExitCommand()
{
    // After the command: the close would otherwise be refused as coming
    // from inside a command.
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnViewVimbleBar()
{
    ShowControlBar(&m_wndVimbleBar, !m_wndVimbleBar.IsWindowVisible(), FALSE);
}

void CMainFrame::OnUpdateViewVimbleBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndVimbleBar.IsWindowVisible());
}

void CMainFrame::OnViewAnnotationBar()
{
    // The wish is stored along with the change, so OnShowAnnotation knows whether to bring the bar
    // back after annotations were hidden.
    m_bAnnotationBarWanted = !m_wndAnnotationBar.IsWindowVisible();
    ShowControlBar(&m_wndAnnotationBar, m_bAnnotationBarWanted, FALSE);
}

void CMainFrame::OnUpdateViewAnnotationBar(CCmdUI* pCmdUI)
{
    // While annotations are hidden the command is greyed, and the check mark is off even if the
    // bar is still wanted.
    pCmdUI->Enable(m_bAnnotationsShown);
    pCmdUI->SetCheck(m_bAnnotationsShown && m_wndAnnotationBar.IsWindowVisible());
}

void CMainFrame::OnViewPaneLine()
{
    ShowControlBar(&m_wndPaneLine, !m_wndPaneLine.IsWindowVisible(), FALSE);
    RecalcLayout();
}

void CMainFrame::OnUpdateViewPaneLine(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndPaneLine.IsWindowVisible());
}

void CMainFrame::OnToolTips()
{
    m_wndVimbleBar.ToggleToolTips();
    m_wndAnnotationBar.ToggleToolTips();
}

void CMainFrame::OnUpdateToolTips(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndVimbleBar.IsWindowVisible() || m_wndAnnotationBar.IsWindowVisible());
    // One bar can speak for both: they are created with the same style and toggled together.
    pCmdUI->SetCheck(m_wndVimbleBar.HasToolTips());
}

void CMainFrame::OnLargeButtons()
{
    m_bLargeButtons = !m_bLargeButtons;
    m_wndVimbleBar.SetLargeButtons(m_bLargeButtons ? IDR_VIMBLE_LARGE : IDR_VIMBLE_SMALL, m_bLargeButtons);
    m_wndAnnotationBar.SetLargeButtons(m_bLargeButtons ? IDR_ANNOTATION_LARGE : IDR_ANNOTATION_SMALL,
                                       m_bLargeButtons);
    // The new button size changes the height of the bars, so the view's area has to be worked out
    // again.
    RecalcLayout();
}

void CMainFrame::OnUpdateLargeButtons(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndVimbleBar.IsWindowVisible() || m_wndAnnotationBar.IsWindowVisible());
    pCmdUI->SetCheck(m_bLargeButtons);
}

void CMainFrame::OnShowAnnotation()
{
    CFaxView* pView = GetFaxView();
    if (pView == nullptr)
        return;
    // The new state is derived from the view, not from the frame's own copy, which brings the two
    // back in step if they had drifted apart.
    m_bAnnotationsShown = !pView->GetShowAnnotations();
    pView->SetShowAnnotations(m_bAnnotationsShown);
    // On hiding, a visible bar goes but stays wanted and comes back with the annotations. A bar
    // that is wanted yet already invisible was closed by other means, such as the close box of a
    // floating bar; that counts as the user's choice, so the wish is cleared and the next showing
    // leaves it hidden.
    if (!m_bAnnotationsShown && m_bAnnotationBarWanted) {
        if (m_wndAnnotationBar.IsWindowVisible())
            ShowControlBar(&m_wndAnnotationBar, FALSE, FALSE);
        else
            m_bAnnotationBarWanted = FALSE;
    } else if (m_bAnnotationsShown && m_bAnnotationBarWanted) {
        ShowControlBar(&m_wndAnnotationBar, TRUE, FALSE);
    }
    RealizeViewPalette();
}

void CMainFrame::OnUpdateShowAnnotation(CCmdUI* pCmdUI)
{
    CString text;
    text.LoadString(m_bAnnotationsShown ? IDS_HIDE_ANNOTATION : IDS_SHOW_ANNOTATION);
    // m_pMenu is null when the update is for a toolbar button, which keeps its own label.
    if (!text.IsEmpty() && pCmdUI->m_pMenu != nullptr)
        pCmdUI->SetText(text);
    CFaxView* pView = GetFaxView();
    pCmdUI->Enable(pView != nullptr && pView->GetPageDisplayCount() > 0);
}

// --- palettes, keys, cursor -------------------------------------------------------------

BOOL CMainFrame::RealizePalette(BOOL bBackground, int* pnChanged)
{
    CFaxView* pView = GetFaxView();
    if (pView == nullptr)
        return FALSE;
    HDC hdc = ::GetWindowDC(m_hWnd);
    BOOL bRealized = pView->RealizePalettes(CDC::FromHandle(hdc), bBackground);
    ::ReleaseDC(m_hWnd, hdc);
    // The count is just 1 or 0 for realized or not, never a number of changed colors.
    if (pnChanged != nullptr)
        *pnChanged = bRealized ? 1 : 0;
    return bRealized;
}

BOOL CMainFrame::RealizeViewPalette()
{
    // FALSE while OnPaletteChanged is at work: realizing in the foreground then would start
    // another round of palette messages.
    if (!m_bPaletteGuard)
        return FALSE;
    int nChanged = 0;
    if (!RealizePalette(FALSE, &nChanged))
        return FALSE;
    if (nChanged == 0 && RealizePalette(TRUE, &nChanged) && nChanged != 0) {
        m_bPaletteGuard = FALSE;
        // Posted: a hung top-level window must not stop the viewer.
        ::SendNotifyMessage(HWND_BROADCAST, WM_PALETTECHANGED, (WPARAM)m_hWnd, 0);
        m_bPaletteGuard = TRUE;
    }
    return TRUE;
}

BOOL CMainFrame::OnQueryNewPalette()
{
    return RealizeViewPalette();
}

void CMainFrame::OnPaletteChanged(CWnd*)
{
    if (!m_bPaletteGuard)
        return;
    m_bPaletteGuard = FALSE;
    // Realized as a background palette, so this window takes what the active one left over. As a
    // foreground palette it could change the system palette again and bring the same message back.
    RealizePalette(TRUE, nullptr);
    m_bPaletteGuard = TRUE;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->message <= 0x108 &&
        pMsg->hwnd != m_hWnd && pMsg->hwnd != nullptr) {
        // The control with the focus is asked which keys it wants, before the base call can turn
        // them into accelerators. Otherwise Delete in an edit field could run a menu command
        // instead of removing a character.
        LRESULT code = ::SendMessage(pMsg->hwnd, WM_GETDLGCODE, 0, (LPARAM)pMsg);
        BOOL bChars = (code & DLGC_WANTCHARS) && (pMsg->message == WM_CHAR || pMsg->wParam == VK_DELETE);
        // The range VK_PRIOR to VK_DOWN covers Page Up, Page Down, End, Home and the four arrow
        // keys.
        BOOL bArrows = (code & DLGC_WANTARROWS) && pMsg->wParam >= VK_PRIOR && pMsg->wParam <= VK_DOWN;
        if (bChars || bArrows) {
            ::TranslateMessage(pMsg);
            ::DispatchMessage(pMsg);
            // The message has been dispatched here; TRUE keeps the message loop from delivering it
            // a second time.
            return TRUE;
        }
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL CMainFrame::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CFaxViewerApp* pApp = ViewerApp();
    // The busy cursor is left out in two places: over a focused control that is not a view, which
    // keeps its own cursor, and on the frame's sizing border. Returning TRUE stops further
    // processing that would set the cursor back.
    if (pApp != nullptr && pApp->IsBusy() && message == WM_MOUSEMOVE && pWnd != nullptr &&
        (pWnd->m_hWnd != ::GetFocus() || pWnd->IsKindOf(RUNTIME_CLASS(CView))) &&
        !(pWnd == this && nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST)) {
        pApp->UpdateCursor();
        return TRUE;
    }
    return (BOOL)Default();
}

// --- menus and help ---------------------------------------------------------------------

void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    // The base call has already chosen a prompt for ordinary commands and left 0 for popups, so
    // this goes on only for those. Flags of 0xFFFF mean the menu was closed.
    if (!(nFlags & MF_POPUP) || nFlags == 0xFFFF || m_nIDTracking != 0)
        return;
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (hSysMenu == hMenu && nItemID < (UINT)kPopups) {
        // For a popup, nItemID is a position. The top-level prompts must therefore have
        // consecutive string ids in menu order: position 2 gives IDS_PROMPT_FILE_MENU + 2.
        m_nIDTracking = IDS_PROMPT_FILE_MENU + nItemID;
        return;
    }
    for (const PopupPrompt& p : kPopupPrompts)
        if (hSysMenu == m_hPopups[p.nMenu] && nItemID == (UINT)p.nItem) {
            m_nIDTracking = p.nPrompt;
            return;
        }
}

void CMainFrame::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    if (m_bScannerBusy)
        return;
    CFaxViewerApp* pApp = ViewerApp();
    // When another program's window started the viewer, that window is asked for help instead, and
    // no help is opened here.
    if (pApp != nullptr && pApp->GetCallerWindow() != nullptr) {
        ::SendMessage(pApp->GetCallerWindow(), WM_COMMAND, ID_HELP, 0);
        return;
    }
    // The editor test comes before the contents request is turned into a context, so asking for
    // the contents while the editor is open still gives the contents.
    if (nCmd == HELP_CONTEXT && pApp != nullptr && pApp->IsOcrEditorOpen())
        dwData = kHelpOcrEditor;
    if (nCmd == HELP_CONTENTS) {
        dwData = kHelpContents;
        nCmd = HELP_CONTEXT;
    }
    // MFC adds a base above the low 16 bits to an id: command 0xE101 arrives as 0x1E101 and the
    // mask gives 0xE101 again.
    if (nCmd == HELP_CONTEXT)
        dwData = HelpContextFor((unsigned)(dwData & 0xFFFF));
    CWnd::WinHelp(dwData, nCmd);
}

void CMainFrame::OnHelpSearch()
{
    WinHelp((DWORD_PTR)_T(""), HELP_PARTIALKEY);
}

LRESULT CMainFrame::OnHelpRequest(WPARAM wParam, LPARAM)
{
    // The help codes go through WinHelp, so its scanner and caller window rules hold for them too.
    // Other codes do nothing.
    switch (wParam) {
    case 0x83: WinHelp(kHelpOcrEditor, HELP_CONTEXT); break;
    case 0x84: WinHelp((DWORD_PTR)_T(""), HELP_PARTIALKEY); break;
    case 0x87: CTaskPathLibrary::ShowAboutDialog(AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : m_hWnd, AfxGetInstanceHandle()); break;
    default: break;
    }
    return 0;
}

// --- DDE -------------------------------------------------------------------------------

LRESULT CMainFrame::OnDdeInitiateMsg(WPARAM wParam, LPARAM lParam)
{
    CFaxViewerApp* pApp = ViewerApp();
    ATOM atom = pApp != nullptr ? pApp->GetDdeNameAtom() : 0;
    // The low word is the application and the high word the topic; both must be the viewer's own
    // name. The client will delete both atoms of the answer, so each gets a reference of its own
    // first, leaving the application's untouched. The base call then still gets its chance to
    // answer.
    if (atom != 0 && LOWORD(lParam) == atom && HIWORD(lParam) == atom) {
        TCHAR name[256];
        if (::GlobalGetAtomName(atom, name, 256) != 0) {
            ::GlobalAddAtom(name);
            ::GlobalAddAtom(name);
            ::SendMessage((HWND)wParam, WM_DDE_ACK, (WPARAM)m_hWnd, MAKELPARAM(atom, atom));
        }
    }
    return OnDDEInitiate(wParam, lParam);
}

LRESULT CMainFrame::OnDdeExecuteMsg(WPARAM wParam, LPARAM lParam)
{
    UINT_PTR unused = 0, uData = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &uData);
    HGLOBAL hData = (HGLOBAL)uData;
    CString command;
    // A block from another process: its text must end inside the block.
    const void* p = hData != nullptr ? ::GlobalLock(hData) : nullptr;
    BOOL bReadable = p != nullptr && ReadDdeCommand(p, ::GlobalSize(hData), command);
    if (p != nullptr)
        ::GlobalUnlock(hData);

    CFaxViewerApp* pApp = ViewerApp();
    // All verbs end at the one WM_DDE_ACK below. bAck sets its 0x8000 bit, and a verb that is
    // unknown, unreadable or refused leaves it clear. The data handle goes back with the answer
    // and is not freed here.
    BOOL bAck = FALSE;
    CString argument;
    DdeVerb verb = bReadable ? ParseDdeCommand(command, argument) : kDdeUnknown;
    // Nothing runs inside a command that is running its own message loop.
    if (pApp != nullptr && pApp->IsInCommand())
        verb = kDdeUnknown;
    switch (verb) {
    case kDdeBracketed:
        bAck = pApp != nullptr && pApp->OnDDECommand(command.GetBuffer(command.GetLength()));
        // The handler was given a writable buffer, so the string must measure its length again.
        command.ReleaseBuffer();
        break;
    case kDdeOpen: {
        // Taken once, so raising the window cannot change the answer used for the path below. With
        // a dialog up, that dialog is brought forward and a path is refused with a beep; without a
        // path the window is raised but bAck stays FALSE.
        BOOL bFree = IsFree();
        if (bFree && IsIconic())
            ShowWindow(SW_RESTORE);
        else
            ::BringWindowToTop(::GetLastActivePopup(m_hWnd));
        if (!argument.IsEmpty()) {
            if (bFree && pApp != nullptr) {
                CFaxViewerApp::CommandScope scope(pApp);
                bAck = pApp->OpenDocumentFile(argument) != nullptr;
            } else {
                ::MessageBeep(0);
            }
        }
        break;
    }
    case kDdeQueryClose:
        bAck = TRUE;
        break;
    case kDdeClose:
        if (IsFree()) {
            ::PostMessage((HWND)wParam, WM_DDE_TERMINATE, (WPARAM)m_hWnd, 0);
            // Posted, not sent, so the acknowledgement below leaves while the window still exists.
            PostMessage(WM_CLOSE);
            bAck = TRUE;
        }
        break;
    case kDdeMinimize:
        if (IsFree()) {
            if (!IsIconic())
                ShowWindow(SW_MINIMIZE);
            bAck = TRUE;
        }
        break;
    default:
        break;
    }
    ::PostMessage((HWND)wParam, WM_DDE_ACK, (WPARAM)m_hWnd,
                  ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, bAck ? 0x8000 : 0, (UINT_PTR)hData));
    return 0;
}

// --- closing ---------------------------------------------------------------------------

void CMainFrame::FixDockState(LPCTSTR lpszSection)
{
    // Works on the stored layout, not on the live bars: the section is read, repaired and written
    // back under the same name.
    CDockState state;
    state.LoadState(lpszSection);
    std::vector<DockRecord> records = ToRecords(state);
    RepairDockRecords(records);
    FromRecords(records, state);
    state.SaveState(lpszSection);
}

void CMainFrame::OnClose()
{
    CFaxViewerApp* pApp = ViewerApp();
    if (pApp != nullptr && pApp->IsInCommand()) {
        ::MessageBeep(0);
        return;
    }
    if (pApp != nullptr && !pApp->m_bNoFrame) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof wp;
        if (::GetWindowPlacement(m_hWnd, &wp))
            pApp->SetWindowPlacement(wp);
        if (CFaxView* pView = GetFaxView()) {
            // Starting from the current defaults keeps the value of a field that is not copied
            // from the view.
            AnnotationDefaults d = pApp->GetAnnotationDefaults();
            d.nLineWidth = pView->GetDefaultLineWidth();
            d.crLine = pView->GetDefaultLineColor();
            d.crFill = pView->GetDefaultFillColor();
            d.bNoFill = pView->GetDefaultNoFill();
            d.bNoLine = pView->GetDefaultNoLine();
            d.lfFont = pView->GetDefaultFont();
            d.nPointSize = pView->GetDefaultPointSize();
            d.crText = pView->GetDefaultTextColor();
            d.nBitmapSizing = pView->GetDefaultSizeMode();
            d.bTransparentBitmap = pView->GetDefaultTransparent();
            d.crTransparent = pView->GetDefaultTransparentColor();
            d.crHighlight = pView->GetDefaultHighlightColor();
            d.bReverseHighlight = pView->GetDefaultHighlightReverse();
            pApp->SetAnnotationDefaults(d);
            pApp->SetAntiAlias(pView->GetAntiAlias());
            // With thumbnails on, the zoom in use is not the one to keep, so the view's saved zoom
            // is stored.
            CZoomRatio zoom = pView->GetThumbnails() ? pView->GetSavedZoom() : pView->GetZoom();
            pApp->SetZoom(zoom.m_nNum, zoom.m_nDen);
            pApp->SetThumbnails(pView->GetThumbnails());
        }
        BarFlags flags;
        // While annotations are shown the bar's real visibility counts, which includes a bar
        // closed by its own close box. While they are hidden the bar is hidden with them, so the
        // wish is stored instead.
        flags.bAnnotationBar = m_bAnnotationsShown ? m_wndAnnotationBar.IsWindowVisible() : m_bAnnotationBarWanted;
        flags.bToolTips = m_wndVimbleBar.HasToolTips();
        flags.bLargeButtons = m_bLargeButtons;
        CString section;
        if (section.LoadString(IDS_SECTION_BAR_STATE)) {
            SaveBarState(section);
            // Must follow SaveBarState, since it repairs what that call has just written.
            FixDockState(section);
        }
        pApp->SetBarFlags(flags);
    }
    // Last, because it may destroy the window together with the view and bars read above. If the
    // document refuses to close, the stored values are simply replaced at the next attempt.
    CFrameWnd::OnClose();
}
