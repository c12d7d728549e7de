/*
 * Runs a frame window around a document's view: creation, layout, title, command routing, prompts,
 * help and DDE requests from the shell. LoadFrame calls Create, whose new window reaches OnCreate
 * to build the view and lay it out; InitialUpdateFrame then activates and shows it. Commands start
 * at m_pViewActive, which also decides the active document and so the title. Work that was put off
 * is marked in m_nIdleFlags and picked up by OnIdleUpdateCmdUI. The frame must live on the heap,
 * because it deletes itself once its window is gone.
 */
#include "DocView.h"
#include "FrameworkStrings.h"

#include <dde.h>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const RECT CFrameWnd::rectDefault = { CW_USEDEFAULT, CW_USEDEFAULT, 0, 0 };

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_DROPFILES()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_DDE_INITIATE, OnDDEInitiate)
    ON_MESSAGE(WM_DDE_EXECUTE, OnDDEExecute)
    ON_MESSAGE(WM_DDE_TERMINATE, OnDDETerminate)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd()
    : m_dwPromptContext(0), m_nIDHelp(0), m_nIDTracking(0), m_nIDLastMessage(0), m_bAutoMenuEnable(TRUE),
      m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_pViewActive(nullptr), m_nIdleFlags(0),
      m_rectBorder(0, 0, 0, 0), m_bInRecalcLayout(FALSE), m_cModalStack(0)
{
}

CFrameWnd::~CFrameWnd()
{
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // With no class named, as when LoadFrame finds no icon, the shared frame class is used; it
    // must be registered before the window can be created from it.
    if (cs.lpszClass == nullptr)
    {
        if (!AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG))
            return FALSE;
        cs.lpszClass = AFX_WNDFRAMEORVIEW_CLASS;
    }
    // The frame gets a raised outer edge and no sunken one. CreateView likewise takes the sunken
    // edge off the frame when the view brings its own.
    cs.dwExStyle |= WS_EX_WINDOWEDGE;
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr)
    {
        hMenu = ::LoadMenu(AfxGetResourceHandle(), lpszMenuName);
        // A missing menu stops a top-level frame but not a child, which goes on without one.
        // PostNcDestroy is called by hand because no window exists to trigger it, so this failure
        // also ends with the frame deleted and the caller must drop its pointer.
        if (hMenu == nullptr && (dwStyle & WS_CHILD) == 0)
        {
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName != nullptr ? lpszWindowName : _T("");
    // A child frame has no menu bar: the menu handle would be taken for an id.
    HMENU hMenuOrId = (dwStyle & WS_CHILD) ? (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST : hMenu;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                  pParentWnd->GetSafeHwnd(), hMenuOrId, (LPVOID)pContext))
    {
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    if ((dwStyle & WS_CHILD) && hMenu != nullptr)
        m_hMenuDefault = hMenu;     // kept for the commands' prompts and updates
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    if (AfxLoadString(nIDResource, strFull))
    {
        // The string resource holds several parts split by newlines and the first is the title:
        // "Editor\nText" gives "Editor". Without a newline the whole string is used, and without a
        // string m_strTitle keeps its value.
        int nNewLine = strFull.Find('\n');
        m_strTitle = nNewLine >= 0 ? strFull.Left(nNewLine) : strFull;
    }

    // The frame's class carries the icon of the same id, when there is one.
    LPCTSTR lpszClass = nullptr;
    HICON hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    if (hIcon != nullptr)
    {
        // The shared class has to be registered first, since its style, cursor and background are
        // read back below and reused with the new icon.
        AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
        WNDCLASS wc;
        ::GetClassInfo(AfxGetInstanceHandle(), AFX_WNDFRAMEORVIEW_CLASS, &wc);
        lpszClass = AfxRegisterWndClass(wc.style, wc.hCursor, wc.hbrBackground, hIcon);
    }
    // Create assigns m_strTitle from the pointer it receives, so it is given a separate string and
    // not the buffer of m_strTitle itself.
    CString title = m_strTitle;
    if (!Create(lpszClass, title, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0L, pContext))
        return FALSE;   // the frame has deleted itself

    // Members may be touched here only because Create succeeded; after a failure this object no
    // longer exists.
    m_hAccelTable = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    // Without a context the views get their initial update now. With one it is left to
    // InitialUpdateFrame, which sends the same message once the document is ready, so the views
    // are not updated twice.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // lpCreateParams is the pContext pointer that Create handed to CreateEx. Returning -1 here
    // makes the system abandon the window.
    if (!OnCreateClient(lpcs, (CCreateContext*)lpcs->lpCreateParams))
        return -1;
    if (m_hMenuDefault == nullptr)
        m_hMenuDefault = ::GetMenu(m_hWnd);
    // The view was created with an empty rectangle, so it has no size until this first layout.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // No context or no view class is not an error: the frame is simply created without a view.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CWnd* pView = (CWnd*)pContext->m_pNewViewClass->CreateObject();
    if (pView == nullptr)
        return nullptr;
    // A view that fails to create has deleted itself.
    RECT rect = { 0, 0, 0, 0 };
    // The zero rectangle is enough because RecalcLayout places the pane whose id is
    // AFX_IDW_PANE_FIRST. The context travels on to the view as its creation parameter.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, rect, this, nID, pContext))
        return nullptr;
    // Two sunken edges would be drawn one inside the other, so the frame gives up its own;
    // SWP_FRAMECHANGED makes the new style take effect at once.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

// Last call for the window. Nothing may use the object after it, and a frame on the stack or
// inside another object would be deleted wrongly.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnDestroy()
{
    // Menus loaded for a child frame are ours to free.
    if (m_hMenuDefault != nullptr && m_hMenuDefault != ::GetMenu(m_hWnd))
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    // The active document can veto the close before anything is changed.
    CDocument* pDocument = GetActiveDocument();
    if (pDocument != nullptr && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    // Closing the main window ends the program's documents too. With no active document to ask,
    // the application asks for the modified ones; a refusal leaves the frame open.
    if (pApp != nullptr && pApp->m_pMainWnd == this)
    {
        if (pDocument == nullptr && !pApp->SaveAllModified())
            return;
        // The documents go first; closing them may already close this frame.
        pApp->CloseAllDocuments(FALSE);
        // A null main window means that this frame went away with its documents, so no member may
        // be touched and DestroyWindow must not run again.
        if (pApp->m_pMainWnd == nullptr)
            return;
    }
    // CloseAllDocuments may have deleted pDocument. The pointer is therefore compared with the
    // current active document before it is used.
    if (pDocument != nullptr && GetActiveDocument() == pDocument)
        pDocument->PreCloseFrame(this);
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized frame has no useful client area, so its bars and view keep their places until it
    // is restored.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area; erasing under it only flickers.
    if (m_pViewActive != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame keeps no keyboard focus of its own while it has a view, so typing reaches the view
    // after the frame is activated.
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (m_pViewActive != nullptr)
    {
        // The view hears of both activation and deactivation of the frame, but is made active
        // itself only when the frame becomes active and is not minimized. It is passed as both new
        // and old view because the active view has not changed.
        m_pViewActive->OnActivateFrame(nState, this);
        if (nState != WA_INACTIVE && !bMinimized)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars and the view can lead back here through size messages; the flag makes such a
    // nested call return at once.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The pending layout requests are cleared before the work, so the idle handler does not repeat
    // a layout that is being done now.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    // The bars take their space first and the pane AFX_IDW_PANE_FIRST receives what is left, less
    // the borders in m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told that it loses activation, the frame has no active view, so a
    // command or title update started from that handler does not go to the view that is leaving.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
    // The active document may have changed with the view, so the title is asked for again, later
    // and not in the middle of the switch.
    DelayUpdateFrameTitle();
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the frame decide: a hidden one is shown normally, a minimized one is restored, and
    // one already visible keeps -1 and is left as it is.
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
    {
        ShowWindow(nCmdShow);
        if (nCmdShow != SW_HIDE && (GetStyle() & WS_CHILD) == 0)
            BringWindowToTop();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // pView is set only when this call finds the first view. If a view is already active it stays
    // null, and the activation calls further down are skipped.
    if (GetActiveView() == nullptr)
    {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = static_cast<CView*>(pWnd);
            // The view becomes active without being notified, because it has not had its initial
            // update yet; OnActivateView follows at the end, when the frame is shown.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible)
    {
        // The initial update must precede ActivateFrame, or the views would be shown before they
        // had prepared their contents.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // The program's first show command applies to its main window once.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        // The stored command is replaced by -1 once used, so a later call for the main window
        // falls back to the choice made in ActivateFrame.
        if (pApp != nullptr && pApp->m_pMainWnd == this)
        {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The flag is cleared even if the style forbids title changes; otherwise the idle handler
    // would come back here each time.
    m_nIdleFlags &= ~idleTitle;
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// With m_strTitle "Editor" and the document "a.txt", FWS_PREFIXTITLE gives "a.txt - Editor" and
// its absence gives "Editor - a.txt". A null name leaves "Editor" alone.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString title;
    if (GetStyle() & FWS_PREFIXTITLE)
    {
        if (lpszDocName != nullptr)
        {
            title = lpszDocName;
            title += _T(" - ");
        }
        title += m_strTitle;
    }
    else
    {
        title = m_strTitle;
        if (lpszDocName != nullptr)
        {
            title += _T(" - ");
            title += lpszDocName;
        }
    }
    CString current;
    GetWindowText(current);
    // Setting an equal title would redraw the caption for nothing.
    if (current != title)
        SetWindowText(title);
}

// Commands go to the active view (and through it the document), then to the
// frame, then to the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first of the three that returns TRUE ends the search, so a view can override a command
    // that the frame or the application also handles.
    CView* pView = GetActiveView();
    if (pView != nullptr && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // In help mode a menu command or accelerator is explained, not run.
    CWinApp* pApp = AfxGetApp();
    UINT nID = LOWORD(wParam);
    // lParam is zero for menus and accelerators and holds a window handle for controls, whose
    // notifications must still get through. Clearing the mode also ends the loop in OnContextHelp,
    // which tests the same flag.
    if (pApp != nullptr && pApp->m_bHelpMode && lParam == 0 && nID != 0 && nID != ID_CONTEXT_HELP)
    {
        pApp->m_bHelpMode = FALSE;
        WinHelp(HID_BASE_COMMAND + nID, HELP_CONTEXT);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means that the key was an accelerator and has already been sent as a command; the
    // message must then not be dispatched as well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != nullptr && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // The system menu is left alone, since its items belong to Windows and not to command
    // handlers.
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        state.m_nID = pMenu->GetMenuItemID(state.m_nIndex);
        if (state.m_nID == 0)
            continue;   // separator
        if (state.m_nID == (UINT)-1)
        {
            // A popup stands for its first command and is enabled by position.
            CMenu* pSub = pMenu->GetSubMenu(state.m_nIndex);
            // A popup that is empty, nested or led by a separator has no command to stand for it,
            // and keeps its state.
            if (pSub == nullptr || (state.m_nID = pSub->GetMenuItemID(0)) == 0 || state.m_nID == (UINT)-1)
                continue;
            state.m_pSubMenu = pSub;
            state.DoUpdate(this, FALSE);
        }
        else
        {
            state.m_pSubMenu = nullptr;
            // Ids from 0xF000 up are system commands, which have no handler here and would
            // otherwise be greyed.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // An update handler may have added or removed items (recent files).
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax)
        {
            // The index moves back by the number of items lost, so that those which slid forward
            // are not missed: if 10 items become 8 while index 5 is handled, it goes to 3. Items
            // with the id just updated are then passed over.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(state.m_nIndex) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    if (nFlags == 0xFFFF && hSysMenu == nullptr)
    {
        // The menu closed: back to the idle prompt.
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, (WPARAM)m_nIDTracking);
    }
    else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
    {
        // Separators and popups have no prompt. The id 0 makes OnEnterIdle clear the status bar.
        m_nIDTracking = 0;
    }
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
    {
        // System command ids step by 16, so the shift turns them into consecutive string ids:
        // 0xF060 gives 0x60 >> 4 = 6 and thus 0xEF06.
        m_nIDTracking = 0xEF00 + ((nItemID - 0xF000) >> 4);     // system commands' prompts
    }
    else
    {
        m_nIDTracking = nItemID;
    }
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd*)
{
    Default();
    // OnMenuSelect merely records the item; the text is written here, when the menu is idle, and
    // once per item, because OnSetMessageString makes both ids equal. Moving quickly over a menu
    // thus costs no string loading.
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString text;
    if (AfxLoadString(nID, text))
    {
        // A command's string holds the prompt before the newline and other text after it: "Opens a
        // file\nOpen" gives "Opens a file".
        int nNewLine = text.Find('\n');
        rMessage = nNewLine >= 0 ? text.Left(nNewLine) : text;
    }
    else
    {
        rMessage.Empty();
    }
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // The previous id is returned, so a sender can put the earlier prompt back.
    UINT nIDLast = m_nIDLastMessage;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr)
    {
        // lpsz may point into this string, which therefore has to live until SetWindowText has
        // run.
        CString message;
        LPCTSTR lpsz = nullptr;
        // Text passed in lParam wins over an id in wParam; with neither, the bar is cleared.
        if (lParam != 0)
        {
            lpsz = (LPCTSTR)lParam;
        }
        else if (wParam != 0)
        {
            GetMessageString((UINT)wParam, message);
            lpsz = message;
        }
        pMessageBar->SetWindowText(lpsz != nullptr ? lpsz : _T(""));
    }
    // The ids are recorded even without a status bar. Plain text is normally sent with the id 0,
    // so OnEnterIdle will replace it as soon as an item with another id is tracked.
    m_nIDLastMessage = (UINT)wParam;
    m_nIDTracking = (UINT)wParam;
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    // With no id given there is nothing particular to go back to, so the idle prompt is shown.
    if (wParam != 0)
        return OnSetMessageString(wParam, lParam);
    return OnSetMessageString(AFX_IDS_IDLEMESSAGE, 0);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // RecalcLayout clears both layout flags itself, and OnUpdateFrameTitle clears its own, so each
    // request is served once however often it was made before idle time.
    if (m_nIdleFlags & (idleLayout | idleNotify))
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    m_nIdleFlags &= ~idleMenu;
    return 0;
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    // The index -1 asks for the number of files instead of a name.
    UINT nFiles = ::DragQueryFile(hDropInfo, (UINT)-1, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < nFiles; ++i)
    {
        TCHAR fileName[MAX_PATH];
        ::DragQueryFile(hDropInfo, i, fileName, MAX_PATH);
        pApp->OpenDocumentFile(fileName);
    }
    ::DragFinish(hDropInfo);
}

void CFrameWnd::OnSysColorChange()
{
    Default();
    // Windows sends this message to top-level windows only, so the frame has to pass it on to its
    // children.
    SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
}

void CFrameWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    pApp->CallWinHelp(m_hWnd, pApp->m_pszHelpFilePath, nCmd, dwData);
}

// F1: the message box's prompt, the menu item being tracked, or the frame.
void CFrameWnd::OnHelp()
{
    // A prompt context comes first because a message box can be open while a menu id is still
    // recorded; the frame's own topic is the last resort.
    DWORD dwContext = m_dwPromptContext;
    if (dwContext == 0)
    {
        if (IsTracking())
            dwContext = HID_BASE_COMMAND + m_nIDTracking;
        else
            dwContext = HID_BASE_RESOURCE + m_nIDHelp;
    }
    WinHelp(dwContext, HELP_CONTEXT);
}

void CFrameWnd::OnHelpIndex()
{
    WinHelp(0L, HELP_INDEX);
}

namespace
{
// The help context of what lies under a click in help mode: the first
// window, from the deepest visible one at the point up to the frame, that
// answers WM_HELPHITTEST; 0 when none does.
DWORD HelpHitTest(HWND hWndFrame, POINT ptScreen)
{
    HWND hWnd = hWndFrame;
    for (;;)
    {
        POINT pt = ptScreen;
        ::ScreenToClient(hWnd, &pt);
        // The search ends when the window itself is returned, meaning no visible child lies there,
        // or null, meaning the point is outside it. Each turn goes one level deeper.
        HWND hChild = ::ChildWindowFromPointEx(hWnd, pt, CWP_SKIPINVISIBLE);
        if (hChild == nullptr || hChild == hWnd)
            break;
        hWnd = hChild;
    }
    // The walk stops short of the frame, which is not asked: the caller uses the frame's own help
    // topic when 0 comes back.
    for (; hWnd != nullptr && hWnd != hWndFrame; hWnd = ::GetParent(hWnd))
    {
        POINT pt = ptScreen;
        ::ScreenToClient(hWnd, &pt);
        DWORD dwContext = (DWORD)::SendMessage(hWnd, WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        if (dwContext != 0)
            return dwContext;
    }
    return 0;
}

// WM_LBUTTONDOWN carries client coordinates and WM_NCLBUTTONDOWN screen ones, so only the first is
// converted. The casts to short keep the sign on monitors left of or above the primary: 0xFFF6 is
// -10, not 65526.
POINT ScreenPointOf(const MSG& msg)
{
    POINT pt = { (short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam) };
    if (msg.message == WM_LBUTTONDOWN)
        ::ClientToScreen(msg.hwnd, &pt);
    return pt;
}

// Ordinary keys and mouse input must not operate the program in help mode. WM_SYSKEYDOWN is not in
// the list, so the Alt key still opens the menus and a command can be chosen there.
bool IsInputToSwallow(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN ||
           message == WM_KEYUP || message == WM_CHAR || message == WM_NCMOUSEMOVE;
}
}

// Shift+F1: a question-mark cursor until a click names what to explain (or
// a menu command is chosen, see OnCommand); Escape or a right click cancels.
void CFrameWnd::OnContextHelp()
{
    // A second loop must not start inside the first; ID_CONTEXT_HELP passes through OnCommand in
    // help mode and ends here.
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_bHelpMode)
        return;
    HCURSOR hCursor = pApp->LoadCursor(AFX_IDC_CONTEXTHELP);
    if (hCursor == nullptr)
        hCursor = ::LoadCursor(nullptr, IDC_HELP);

    pApp->m_bHelpMode = TRUE;
    m_nIDTracking = AFX_IDS_HELPMODEMESSAGE;
    SetMessageText(AFX_IDS_HELPMODEMESSAGE);
    // With the capture, mouse input over the child windows comes to the frame, so a click names a
    // control without pressing it.
    SetCapture();
    HCURSOR hOldCursor = ::SetCursor(hCursor);

    BOOL bChosen = FALSE;
    DWORD dwContext = 0;
    MSG msg;
    while (pApp->m_bHelpMode)
    {
        if (!AfxGetMessage(&msg))
        {
            // WM_QUIT belongs to the outer message loop. It is posted again, and the break still
            // runs the clean-up below.
            AfxRepostQuit(msg);
            break;
        }
        if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN ||
            msg.message == WM_NCRBUTTONDOWN || msg.message == WM_CANCELMODE)
            break;
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)
        {
            POINT pt = ScreenPointOf(msg);
            // Under capture a click on the menu bar arrives as a client click, so the frame is
            // asked what lies at the point.
            if (SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) == HTMENU)
            {
                // The menu is tracked as usual; the command it sends is explained.
                ::ReleaseCapture();
                // Returns when the menu closes. If a command was chosen, OnCommand has explained
                // it and cleared the mode, so the loop ends; if not, the user may go on pointing.
                SendMessage(WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(pt.x, pt.y));
                SetCapture();
                ::SetCursor(hCursor);
                continue;
            }
            CRect rect;
            GetWindowRect(&rect);
            if (!rect.PtInRect(pt))
                break;  // a click outside the frame explains nothing
            dwContext = HelpHitTest(m_hWnd, pt);
            bChosen = TRUE;
            break;
        }
        // The cursor is set again on a move because another window may have changed it; the
        // message itself is swallowed just below.
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
            ::SetCursor(hCursor);
        if (IsInputToSwallow(msg.message))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        if (pApp->m_bHelpMode && ::GetCapture() != m_hWnd)
            SetCapture();   // a window that took the capture away keeps the mode
    }

    pApp->m_bHelpMode = FALSE;
    // Another window may have taken the capture meanwhile, and its capture must not be released.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetCursor(hOldCursor);
    m_nIDTracking = 0;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    // Help opens only after mode, capture and cursor are restored. A click where no window answers
    // shows the frame's own topic, while a cancelled search shows nothing.
    if (bChosen)
        WinHelp(dwContext != 0 ? dwContext : HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

// Calls nest: two calls disable the frame once, and it is enabled again by the second
// EndModalState, when the count goes from 2 through 1 to 0.
void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ == 0)
        EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    // A call without a matching BeginModalState leaves the count at 0 and does nothing.
    if (m_cModalStack > 0 && --m_cModalStack == 0)
        EnableWindow(TRUE);
}

// The command id doubles as the child window id of the bar, so one handler serves the whole range;
// SW_SHOWNA shows the bar without taking the activation.
void CFrameWnd::OnBarCheck(UINT nID)
{
    CWnd* pBar = GetDescendantWindow(nID, TRUE);
    if (pBar == nullptr)
        return;
    pBar->ShowWindow(pBar->IsWindowVisible() ? SW_HIDE : SW_SHOWNA);
    // The view has to grow into the space of a hidden bar or make room for a shown one.
    RecalcLayout();
}

// A lock key's indicator shows its text while the key is on.
void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVirtKey;
    switch (pCmdUI->m_nID)
    {
    case ID_INDICATOR_CAPS: nVirtKey = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nVirtKey = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nVirtKey = VK_SCROLL; break;
    default: pCmdUI->ContinueRouting(); return;
    }
    // The low bit of GetKeyState is the toggle state; the high bit would tell whether the key is
    // held down.
    pCmdUI->Enable((::GetKeyState(nVirtKey) & 1) != 0);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CWnd* pBar = GetDescendantWindow(pCmdUI->m_nID, TRUE);
    if (pBar == nullptr)
    {
        // With no such bar, the update is left to another handler further along the route.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsWindowVisible());
}

// ---------------------------------------------------------------------------
// The shell's DDE conversation: application name, topic "system".

LRESULT CFrameWnd::OnDDEInitiate(WPARAM wParam, LPARAM lParam)
{
    CWinApp* pApp = AfxGetApp();
    // Both atoms must match, so a request that leaves the application or topic open (atom 0) gets
    // no answer. Silence is the refusal, as DDE expects.
    if (pApp != nullptr && pApp->m_atomApp != 0 && LOWORD(lParam) == pApp->m_atomApp &&
        HIWORD(lParam) == pApp->m_atomSystemTopic)
    {
        // The reply owns its own references to the atoms.
        TCHAR name[256];
        ::GlobalGetAtomName(pApp->m_atomApp, name, 256);
        ::GlobalAddAtom(name);
        ::GlobalGetAtomName(pApp->m_atomSystemTopic, name, 256);
        ::GlobalAddAtom(name);
        ::SendMessage((HWND)wParam, WM_DDE_ACK, (WPARAM)m_hWnd, MAKELPARAM(pApp->m_atomApp, pApp->m_atomSystemTopic));
    }
    return 0;
}

LRESULT CFrameWnd::OnDDEExecute(WPARAM wParam, LPARAM lParam)
{
    UINT_PTR unused = 0;
    // The handle to the command text belongs to the client. It is only locked and copied here,
    // then sent back in the acknowledgement.
    HGLOBAL hData = nullptr;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, (PUINT_PTR)&hData);
    LPCTSTR lpsz = (LPCTSTR)::GlobalLock(hData);
    CString command = lpsz != nullptr ? lpsz : _T("");
    if (lpsz != nullptr)
        ::GlobalUnlock(hData);

    // An empty command, or one the application does not accept, is answered with 0 instead of
    // 0x8000, so the client learns that it failed.
    BOOL bAck = FALSE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && !command.IsEmpty())
        bAck = pApp->OnDDECommand(command.GetBuffer(command.GetLength()));
    // OnDDECommand gets a writable buffer and may cut the text up; this call makes the string's
    // length agree with it again.
    command.ReleaseBuffer();
    ::PostMessage((HWND)wParam, WM_DDE_ACK, (WPARAM)m_hWnd,
                  ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, bAck ? 0x8000 : 0, (UINT_PTR)hData));
    return 0;
}

// A conversation ends when both sides have posted WM_DDE_TERMINATE, so the message is returned to
// its sender.
LRESULT CFrameWnd::OnDDETerminate(WPARAM wParam, LPARAM)
{
    ::PostMessage((HWND)wParam, WM_DDE_TERMINATE, (WPARAM)m_hWnd, 0);
    return 0;
}
