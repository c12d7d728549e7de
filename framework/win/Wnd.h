// Windows: the object that owns an HWND, its message dispatch, and menus.
#pragma once

#include "CmdTarget.h"
#include "Gdi.h"
#include "AfxNull.h"

#include <commctrl.h>
#include <shellapi.h>

// Ties native windows and menus to C++ objects: a CWnd holds an HWND, a CMenu an HMENU, and the
// inline methods pass that handle to the Win32 call. Handles that Windows returns become objects
// again through FromHandle, so such pointers may be short-lived wrappers. Messages enter through
// AfxWndProc and are offered to an object's WindowProc, OnWndMsg and the message map handlers,
// with DefWindowProc as the way back to default handling. The create hook must be set before the
// native create call, or the first messages would find no object.
class CScrollBar;
class CListBox;
class CFrameWnd;
struct CCreateContext;

// The window procedure of every window that has an object.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Takes object and handle separately, so the lookup from one to the other is already done by the
// caller. CWnd names it a friend, which opens protected members such as WNDPROC m_pfnSuper to it.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Until the next AfxUnhookWindowCreate, the next window created on this
// thread is attached to pWnd as soon as it exists, before its first message.
void AfxHookWindowCreate(CWnd* pWnd);
// Must follow the create call on the same thread as AfxHookWindowCreate. A hook left in place
// would attach the pending object to the next window created, whoever creates it.
BOOL AfxUnhookWindowCreate();

// Window classes of the library, registered on first use.
extern const TCHAR AFX_WND_CLASS[];             // "AfxWnd"
extern const TCHAR AFX_WNDFRAMEORVIEW_CLASS[];  // "AfxFrameOrView"
extern const TCHAR AFX_WNDCONTROLBAR_CLASS[];   // "AfxControlBar"
enum
{
    // Separate bits, so one call can ask for several classes: AFX_WND_REG | AFX_WNDCOMMCTLS_REG is
    // 0x0009.
    AFX_WND_REG = 0x0001,
    AFX_WNDFRAMEORVIEW_REG = 0x0002,
    AFX_WNDCONTROLBAR_REG = 0x0004,
    AFX_WNDCOMMCTLS_REG = 0x0008,
};
BOOL AfxDeferRegisterClass(LONG fToRegister);
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
BOOL AfxRegisterClass(WNDCLASS* lpWndClass);

// Flags of RunModalLoop.
#define MLF_NOIDLEMSG 0x0001    // no WM_ENTERIDLE to the parent
#define MLF_NOKICKIDLE 0x0002   // no WM_KICKIDLE to the window
#define MLF_SHOWONIDLE 0x0004   // show the window once the loop first idles

// The message the current window procedure call is handling (for Default).
const MSG* AfxGetCurrentMessage();

// A width or height from a rectangle; CW_USEDEFAULT in the origin stays the default.
int AfxRectExtent(int from, int to);

// Layout of a parent's children: WM_SIZEPARENT carries this; each bar takes
// its part of rect and queues its move on hDWP.
struct AFX_SIZEPARENTPARAMS
{
    // DeferWindowPos may return a different handle from the one passed in, so each queued move has
    // to store the result here before the next child uses it.
    HDWP hDWP;
    // Shrinks as the bars take their share, so the order of the children matters. With 0,0,400,300
    // a 30 pixel bar at the top leaves 0,30,400,300 for the next one.
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);

// The destructor calls DestroyMenu, so an object that still holds a handle takes the menu down
// with it. A menu set on a window or added as a popup is destroyed by Windows along with its
// window or parent menu; call Detach if the object is to go first.
class CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    HMENU m_hMenu;

    CMenu() : m_hMenu(nullptr) {}
    ~CMenu() override { DestroyMenu(); }

    // A null object pointer gives a null handle instead of a read of m_hMenu. CWnd::SetMenu
    // depends on the same test in GetSafeHmenu.
    operator HMENU() const { return AfxIsNullObject(this) ? nullptr : m_hMenu; }
    HMENU GetSafeHmenu() const { return AfxIsNullObject(this) ? nullptr : m_hMenu; }
    // The result may be a temporary object that DeleteTempMap discards, so use it at once and
    // don't store the pointer.
    static CMenu* FromHandle(HMENU hMenu);
    static void DeleteTempMap();

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    // MAKEINTRESOURCE keeps only the low 16 bits and passes them as a pointer value, which is how
    // the loader tells an id from a name. Ids must therefore fit in 1 to 65535.
    BOOL LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }
    BOOL DestroyMenu();

    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    // The API reports failure as -1, which the cast turns into 0xFFFFFFFF; test for that before
    // using the count as a loop limit.
    UINT GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
    // Works by position. An item that opens a submenu has no command id to return and gives
    // (UINT)-1.
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    // Returns (UINT)-1 for a missing item. For an item that opens a submenu the low byte holds the
    // flags and the next byte the number of entries: a plain popup with 5 entries gives 0x0510, so
    // mask the bits you want.
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
        { return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // nEnable takes MF_ flags, not a BOOL: MF_ENABLED is 0 and MF_GRAYED is 1, so passing TRUE
    // greys the item. The result is the previous state, or 0xFFFFFFFF when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
        { return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags); }
    // With MF_POPUP, nIDNewItem carries the submenu's HMENU, hence UINT_PTR: a handle needs the
    // full pointer width. The submenu then belongs to this menu and is destroyed with it.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
        { return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
        { return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr)
        { return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    // Takes out a submenu without destroying it, so its handle stays valid and someone must still
    // destroy it. DeleteMenu destroys the submenu as well.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
};

// Copying is deleted because two objects holding one HWND would leave no single answer to which
// object the window belongs to. The CCmdTarget base gives it the message map.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    // Inline methods pass this on untested, so the window must exist. Null isn't a harmless value
    // for Win32: ::InvalidateRect with a null window repaints all windows, and ::MapWindowPoints
    // takes null as the screen.
    HWND m_hWnd;

    CWnd();
    ~CWnd() override;

    operator HWND() const { return AfxIsNullObject(this) ? nullptr : m_hWnd; }
    HWND GetSafeHwnd() const { return AfxIsNullObject(this) ? nullptr : m_hWnd; }
    // Compares handles, not objects: a temporary wrapper equals the permanent object of the same
    // window, and two objects without a window are equal too.
    BOOL operator==(const CWnd& wnd) const { return m_hWnd == wnd.m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return m_hWnd != wnd.m_hWnd; }

    // The object of a window: the permanent one if any, else a temporary
    // wrapper that lives until this thread's next idle pass.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // After this, wrappers handed out by FromHandle are gone. Pointers from GetParent, GetDlgItem
    // or GetFocus must not be kept in members for that reason; keep the HWND and look the object
    // up again.
    static void DeleteTempMap();

    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Goes further than Attach, which only joins object and handle: here the window's messages are
    // also led through the object, and the earlier procedure is kept so that UnsubclassWindow can
    // put it back.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    // Fills controls from a dialog template's initialisation data (resource
    // type 240: the strings of list and combo boxes). FALSE when the data is
    // damaged; the records before the damage are kept.
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    BOOL ExecuteDlgInit(const void* pData, DWORD cbData);
    // Where the procedure that this object's window had before subclassing
    // is kept; a class may keep it elsewhere by overriding.
    virtual WNDPROC* GetSuperWndProcAddr();

    // Creation.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // nIDorHMenu has two meanings, as in the Win32 call: the control id for a child window, a menu
    // handle for others.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // cs is passed by reference so that an override can change style, class or size before the
    // window exists. Returning FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs once the window is gone, which makes it the place for a heap object to delete itself.
    // Objects on the stack or inside another object must not do so.
    virtual void PostNcDestroy();
    virtual void PreSubclassWindow();

    // Messages.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The return value says whether the message was handled and *pResult holds the answer. They
    // are separate because 0 is a valid answer to many messages.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Takes no arguments since it reuses the message being handled. Changing a handler's
    // parameters before calling it therefore doesn't change what the default procedure sees.
    LRESULT Default();
    // The low word of wParam is the id, the high word the notification code, and lParam the
    // control, or 0 for a menu. EN_CHANGE (0x0300) from control 100 arrives as 0x03000064.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification that the parent hands back to the control's object
    // (owner draw, control colours, WM_COMMAND and WM_NOTIFY codes).
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    BOOL PreTranslateInput(LPMSG lpMsg);
    // Offers pMsg to PreTranslateMessage of hWnd and each parent up to and
    // excluding hWndStop; TRUE when one of them took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::SendMessage(m_hWnd, message, wParam, lParam); }
    // Returns once the message is queued, before it is handled, so lParam must not point to a
    // local variable. SendMessage waits for the answer and has no such limit.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::PostMessage(m_hWnd, message, wParam, lParam); }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    enum AdjustType { adjustBorder = 0, adjustOutside = 1 };
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = 0,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2 };

    // Style and state.
    DWORD GetStyle() const { return (DWORD)::GetWindowLongPtr(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE); }
    // Windows caches frame data, so a changed border or caption style shows only after a
    // SetWindowPos with SWP_FRAMECHANGED; nFlags is there to pass such flags.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID) { return (int)::SetWindowLongPtr(m_hWnd, GWLP_ID, nID); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // The result is not success or failure: it is nonzero when the window was disabled before the
    // call.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->GetSafeHwnd()); }
    BOOL IsFrameWnd() const;

    // Display and position.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE) { ::InvalidateRgn(m_hWnd, (HRGN)pRgn->GetSafeHandle(), bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    // The rectangle counts only when there is no region; without either, the whole client area is
    // redrawn. RDW_UPDATENOW makes the painting happen before the call returns.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
        { return ::RedrawWindow(m_hWnd, lpRectUpdate, (HRGN)prgnUpdate->GetSafeHandle(), flags); }
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
        { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount); }
    // A RECT is laid out as two POINTs, hence the count of 2. A null pwndTo maps to screen
    // coordinates.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
        { ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), (LPPOINT)lpRect, 2); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
        { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
    // The right and bottom edges lie outside the rectangle, so plain differences give the size:
    // 10,20,110,70 becomes 100 by 50 at 10,20.
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
        { MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint); }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
        { return FromHandle(::FindWindow(lpszClassName, lpszWindowName)); }
    void DragAcceptFiles(BOOL bAccept = TRUE) { ::DragAcceptFiles(m_hWnd, bAccept); }

    // Input.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    static BOOL ReleaseCapture() { return ::ReleaseCapture(); }
    // Without lpfnTimer the ticks arrive as WM_TIMER. Setting an id that is already running on
    // this window replaces that timer.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
        { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
    // Takes client coordinates and looks at direct children, hidden and disabled ones included; a
    // point over no child gives this window itself. WindowFromPoint takes screen coordinates and
    // skips hidden and disabled windows.
    CWnd* ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
    // Each success needs a ::CloseClipboard, or other programs can't open the clipboard.
    BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }
    static CWnd* GetOpenClipboardWindow() { return FromHandle(::GetOpenClipboardWindow()); }

    // Text and font.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE)
        { ::SendMessage(m_hWnd, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), bRedraw); }
    // Null when the control uses the system font. WM_SETFONT passes no ownership, so a font given
    // to SetFont must outlive its use by the window.
    CFont* GetFont() const { return CFont::FromHandle((HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0)); }
    void SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount); }
    void GetWindowText(CString& rString) const;
    // Leaves out the terminating null, while nMaxCount of GetWindowText includes it: allocate this
    // length plus one.
    int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

    // Dialog items.
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    void SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const { return ::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount); }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // 0 means either the value 0 or text that is no number; only *lpTrans tells them apart. With
    // bSigned, "-5" comes back as 0xFFFFFFFB and must be cast to int.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const
        { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) { ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck); }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
        { return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam); }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
        { return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious)); }
    void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    // The final 1 tells the dialog that wParam is a window handle; NextDlgCtrl passes 0, which
    // makes wParam a direction. Unlike a bare SetFocus, this message also keeps the default
    // button's border right.
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1); }

    // Relations.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd())); }
    CWnd* GetOwner() const;
    // Records a handle in this object only and leaves the native owner as it is. A null pointer
    // clears the record.
    void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd->GetSafeHwnd(); }
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);
    CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
    // A null pMenu removes the menu bar. Windows doesn't destroy the menu that was replaced, so
    // its holder still has to.
    BOOL SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu()); }
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    // With bRevert TRUE Windows restores the standard menu and returns null, so there is no menu
    // to work on; pass FALSE to change items.
    CMenu* GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
    // TRUE and FALSE match ICON_BIG (1) and ICON_SMALL (0). The previous icon is returned, and the
    // window does not take over the new one.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return (HICON)::SendMessage(m_hWnd, WM_SETICON, bBigIcon, (LPARAM)hIcon); }

    // Scrolling.
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr)
        { ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    // With a page size set, a Win32 scroll bar can't reach its maximum: range 0 to 99 with a page
    // of 10 stops at 99 - 10 + 1 = 90.
    int GetScrollLimit(int nBar);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

    static const MSG* GetCurrentMessage();

    // Modal loops run by the library (dialogs, property sheets): messages
    // are pumped through the thread's PreTranslateMessage until
    // EndModalLoop, with WM_KICKIDLE to the window while nothing waits.
    virtual int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    enum WindowFlags { WF_MODALLOOP = 0x0002, WF_CONTINUEMODAL = 0x0004 };
    int m_nFlags;
    int m_nModalResult;

protected:
    // Call it through ::CallWindowProc: between ANSI and Unicode windows the value may be a
    // special handle and not a callable address.
    WNDPROC m_pfnSuper;     // the window procedure before ours
    // Kept as a handle, not a CWnd pointer, because a temporary wrapper could be deleted while
    // this object lives.
    HWND m_hWndOwner;       // owner other than the parent, when set

    // Handlers: the base versions pass the message on to the default procedure.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // These handlers aren't virtual. A derived class's version is reached through its message map
    // entry, so declaring the function alone has no effect.
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    // cx and cy are the client size and both are 0 when the window is minimised, so layout code
    // must cope with an empty area.
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnEraseBkgnd(CDC* pDC);
    // nPos counts only for SB_THUMBPOSITION and SB_THUMBTRACK, and the message carries just 16
    // bits: position 70000 arrives as 4464. Use GetScrollInfo for large ranges.
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // Windows doesn't free the returned brush, so return one that is kept and reused; a new brush
    // per call would leak.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex);
    int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);
    // pos is in screen coordinates, and -1,-1 when the menu was asked for from the keyboard; pick
    // a position then.
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnTimer(UINT_PTR nIDEvent);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnDropFiles(HDROP hDropInfo);
    void OnSysColorChange();
    void OnPaletteChanged(CWnd* pFocusWnd);
    BOOL OnQueryNewPalette();
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnNcHitTest(CPoint point);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnCancelMode();
    void OnEnable(BOOL bEnable);
    HCURSOR OnQueryDragIcon();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnWinIniChange(LPCTSTR lpszSection);
    BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
    // Unpacks wParam and lParam into the arguments the entry's handler takes. The entry must match
    // the handler's real signature, since the compiler can't check a call made through a converted
    // pointer.
    BOOL DispatchMapEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    friend LRESULT AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
    friend class CWinThread;
};

// Here m_hWnd is the scroll bar itself, so the calls use SB_CTL and need no nBar. These methods
// hide the CWnd ones of the same name; reaching those takes an explicit CWnd:: prefix.
class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
        { return CWnd::Create(_T("SCROLLBAR"), nullptr, dwStyle, rect, pParentWnd, nID); }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) { ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw); }
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) { return ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw); }
    // The structure goes straight to Windows, so the caller must set cbSize and fMask first; the
    // CWnd version takes the mask as an argument.
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo) { return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo); }
};
