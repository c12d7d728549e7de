/*
 * Ties C++ objects to window handles and turns window messages into calls on those objects. A
 * handle map under one lock finds the object for a handle, and temporary objects fill the gaps. A
 * message goes from WindowProc through OnWndMsg to a message map entry or the command route; what
 * nobody handles falls to DefWindowProc. Notifications from a child are first offered back to the
 * child's own object. At WM_NCDESTROY the object is detached, and PostNcDestroy comes last because
 * it may delete the object. The rest wraps window calls, lays out child windows and runs modal
 * loops.
 */
#include "Wnd.h"
#include "ThreadState.h"
#include "TempMap.h"
#include "WinApp.h"
#include "DocView.h"

#include <windowsx.h>
#undef SubclassWindow
#include <mutex>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

// ---------------------------------------------------------------------------
// The handle map. Permanent objects are shared by all threads (a window of
// one user-interface thread may be looked up from another); temporary ones
// belong to the thread that asked for them.

namespace
{
// Guards the permanent map. It is not recursive, so code holding it must not call
// FromHandlePermanent, Attach or Detach, which lock it again.
std::mutex g_wndMapLock;

// Callers hold g_wndMapLock for as long as they use the reference or an iterator into the map.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    // Built on first use, so it is ready even for a window object constructed during static
    // initialisation.
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

typedef CTempMap<HWND, CWnd> CWndTempMap;

CWnd* MakeTempWnd(HWND hWnd)
{
    // A temporary object gets its handle directly and not through Attach, so it stays out of the
    // permanent map and its destructor leaves the window alone.
    CWnd* pWnd = new CWnd;
    pWnd->m_hWnd = hWnd;
    return pWnd;
}

// Asks a command's update handler whether the command is enabled, so that a
// disabled command never runs from an accelerator or a stale menu.
class CTestCmdUI : public CCmdUI
{
public:
    // Starts as enabled, so a command that has no update handler still runs.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    // The lock covers the lookup only; it does not keep the returned object alive.
    std::lock_guard<std::mutex> lock(g_wndMapLock);
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // The permanent object comes first, so a caller gets the derived object whenever one is
    // attached. Otherwise the result is a plain CWnd from the temporary map, and that pointer must
    // not be kept past DeleteTempMap.
    CWnd* pWnd = FromHandlePermanent(hWnd);
    if (pWnd != nullptr)
        return pWnd;
    return CWndTempMap::Lookup(hWnd, MakeTempWnd);
}

void CWnd::DeleteTempMap()
{
    CWndTempMap::DeleteAll([](CWnd* pWnd) { pWnd->m_hWnd = nullptr; });
}

CWnd::CWnd() : m_hWnd(nullptr), m_nFlags(0), m_nModalResult(0), m_pfnSuper(nullptr), m_hWndOwner(nullptr)
{
}

CWnd::~CWnd()
{
    // Only the permanent object of a handle takes the window down with it. By now the derived part
    // is gone, so messages sent during this call no longer reach the overrides of a derived class.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr)
        return FALSE;
    // Drops the temporary object for the handle, so that the window is not left with one beside
    // its permanent object. This stays outside the lock, which guards only the permanent map.
    CWndTempMap::Forget(hWndNew);
    std::lock_guard<std::mutex> lock(g_wndMapLock);
    PermanentMap()[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
    {
        std::lock_guard<std::mutex> lock(g_wndMapLock);
        // The entry is erased only if it is this object's own. A temporary object, or one whose
        // entry a later Attach took over, just forgets its handle.
        auto it = PermanentMap().find(hWnd);
        if (it != PermanentMap().end() && it->second == this)
            PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// Hands out the address of the slot, so that SubclassWindow and UnsubclassWindow can write it and
// DefWindowProc can read it. A null slot means there is no earlier procedure to call.
WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

void CWnd::PreSubclassWindow()
{
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attach must come before the procedure is swapped, so that the first message through
    // AfxWndProc already finds this object.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC* super = GetSuperWndProcAddr();
    WNDPROC old = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxWndProc);
    // A window that already runs AfxWndProc has nothing to chain to. Storing it would make
    // DefWindowProc call AfxWndProc again for the same message, without end.
    if (old != AfxWndProc)
        *super = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, nID);
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    WNDPROC* super = GetSuperWndProcAddr();
    // With an empty slot there is no procedure to put back, so the window keeps the one it has;
    // Detach still breaks the link to the object.
    if (*super != nullptr)
    {
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*super);
        *super = nullptr;
    }
    return Detach();
}

// ---------------------------------------------------------------------------
// Creation

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A null class name asks for the default class, registered on demand. If that fails, CreateEx
    // gives up before any window exists.
    if (cs.lpszClass == nullptr)
    {
        if (!AfxDeferRegisterClass(AFX_WND_REG))
            return FALSE;
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // The arguments are gathered in a structure because PreCreateWindow takes it by reference and
    // may change them; CreateWindowEx then gets the changed values.
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs))
    {
        // An override of PostNcDestroy may delete the object, so a refused creation must call it
        // too. After FALSE the caller cannot count on a heap object still being there.
        PostNcDestroy();
        return FALSE;
    }

    // Must come before the system call: WM_NCCREATE and WM_CREATE arrive inside CreateWindowEx,
    // before it has returned a handle.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A window that failed in WM_CREATE was destroyed, and with it the object
    // may be gone; only an object that never got its window is told here.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Reads the local handle and no member, since the object may already be deleted.
    return hWnd != nullptr;
}

// A width or height from a rectangle; the default position gives the default size.
int AfxRectExtent(int from, int to)
{
    // CW_USEDEFAULT is a marker and not a coordinate, so it is passed on instead of being
    // subtracted. From 10 to 110 gives 100.
    return from == CW_USEDEFAULT ? CW_USEDEFAULT : to - from;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    AfxRectExtent(rect.left, rect.right), AfxRectExtent(rect.top, rect.bottom),
                    pParentWnd->GetSafeHwnd(), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever the caller passes. The context becomes the creation parameter, so
    // WM_CREATE finds it in lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // An object whose window runs our procedure is detached (and perhaps
    // deleted) by WM_NCDESTROY; any other must be detached here.
    CWnd* pPermanent = FromHandlePermanent(m_hWnd);
    // Worked out before the call, because afterwards there is no window to ask and the object may
    // be gone. When bOurs is set, nothing after the call touches a member.
    BOOL bOurs = pPermanent == this && (WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == AfxWndProc;
    HWND hWnd = m_hWnd;
    BOOL bResult = ::DestroyWindow(hWnd);
    if (!bOurs)
        Detach();
    return bResult;
}

// OnNcDestroy makes this its last call on the object, so an override may delete the object here.
void CWnd::PostNcDestroy()
{
}

// ---------------------------------------------------------------------------
// Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnWndMsg sets the result only when it returns TRUE; otherwise DefWindowProc supplies it.
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window passes the message to the procedure it had before, which holds the
    // native control's behaviour. Without one the system default applies.
    WNDPROC super = *GetSuperWndProcAddr();
    if (super != nullptr)
        return ::CallWindowProc(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Takes the message as it arrived, so arguments changed by a handler have no effect here. It
    // makes sense only while a message is being handled.
    const MSG* msg = AfxGetCurrentMessage();
    return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}

template <class F>
static F AfxHandler(const AFX_MSGMAP_ENTRY* entry)
{
    // Entries store one general pointer type. F must name the handler's real signature, as a call
    // through a wrong one is undefined.
    return AfxMemberCast<F>(entry->pfn);
}

static const AFX_MSGMAP_ENTRY* FindWindowMessageEntry(const AFX_MSGMAP* map, UINT message)
{
    // The map of the most derived class comes first, so its entry hides one for the same message
    // in a base class.
    for (; map != nullptr; map = map->pBaseMap)
    {
        // Numbers from 0xC000 up come from RegisterWindowMessage and are known only at run time,
        // so they cannot stand in a constant table and are searched for separately below.
        if (message < 0xC000)
        {
            const AFX_MSGMAP_ENTRY* entry = CCmdTarget::FindMessageEntry(map->lpEntries, message, 0, 0);
            if (entry != nullptr)
                return entry;
            continue;
        }
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry)
        {
            // Such an entry has 0xC000 as its message, and its nSig is the address of the variable
            // with the registered number. If that variable holds 0xC123, the entry matches message
            // 0xC123.
            if (entry->nMessage == 0xC000 && *(const UINT*)entry->nSig == message)
                return entry;
        }
    }
    return nullptr;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        // Without a sender handle there is no child to reflect to, so the notification goes to
        // DefWindowProc.
        if (pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
    }
    else
    {
        const AFX_MSGMAP_ENTRY* entry = FindWindowMessageEntry(GetMessageMap(), message);
        if (entry == nullptr)
            return FALSE;
        // Here nSig is an address and not a signature code, so the switch in DispatchMapEntry
        // cannot be used. Registered messages have one fixed handler form.
        if (entry->nMessage == 0xC000)
            lResult = (this->*AfxHandler<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry))(wParam, lParam);
        else if (!DispatchMapEntry(entry, message, wParam, lParam, lResult))
            return FALSE;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// The signature code picks both the type the handler is cast to and the way wParam and lParam are
// unpacked, so a new code needs a matching case and cast. Void handlers normally leave lResult at
// the caller's value, which is 0 from OnWndMsg. An unknown code returns FALSE and the message
// takes the default path.
BOOL CWnd::DispatchMapEntry(const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // The macros keep the sign, which matters on monitors left of or above the primary one: lParam
    // 0x0014FFF6 gives x = -10 and y = 20. Cases without a position ignore it.
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (entry->nSig)
    {
    case AfxSig_vv:
        (this->*AfxHandler<void (CWnd::*)()>(entry))();
        break;
    case AfxSig_lwl:
        lResult = (this->*AfxHandler<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry))(wParam, lParam);
        break;
    case AfxSig_is:
        lResult = (this->*AfxHandler<int (CWnd::*)(LPCREATESTRUCT)>(entry))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_vwii:
        (this->*AfxHandler<void (CWnd::*)(UINT, int, int)>(entry))((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    // The casts through short keep negative positions: a low word of 0xFFF6 arrives as -10 and not
    // as 65526.
    case AfxSig_vii:
        (this->*AfxHandler<void (CWnd::*)(int, int)>(entry))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vW:
        (this->*AfxHandler<void (CWnd::*)(CWnd*)>(entry))(CWnd::FromHandle((HWND)wParam));
        break;
    case AfxSig_bD:
        lResult = (this->*AfxHandler<BOOL (CWnd::*)(CDC*)>(entry))(CDC::FromHandle((HDC)wParam));
        break;
    case AfxSig_vwwS:
        (this->*AfxHandler<void (CWnd::*)(UINT, UINT, CScrollBar*)>(entry))(
            LOWORD(wParam), HIWORD(wParam), (CScrollBar*)CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_vwp:
        (this->*AfxHandler<void (CWnd::*)(UINT, CPoint)>(entry))((UINT)wParam, point);
        break;
    case AfxSig_bWww:
        lResult = (this->*AfxHandler<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(entry))(
            CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    // The colour messages share one handler, and the difference tells it the kind:
    // WM_CTLCOLORMSGBOX gives 0, and WM_CTLCOLORSTATIC gives 0x0138 - 0x0132 = 6.
    case AfxSig_hDWw:
        lResult = (LRESULT)(this->*AfxHandler<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(entry))(
            CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), message - WM_CTLCOLORMSGBOX);
        break;
    case AfxSig_iwLw:
        lResult = (this->*AfxHandler<int (CWnd::*)(UINT, CListBox*, UINT)>(entry))(
            LOWORD(wParam), (CListBox*)CWnd::FromHandle((HWND)lParam), HIWORD(wParam));
        break;
    case AfxSig_vWp:
        (this->*AfxHandler<void (CWnd::*)(CWnd*, CPoint)>(entry))(CWnd::FromHandle((HWND)wParam), point);
        break;
    case AfxSig_vwwh:
        (this->*AfxHandler<void (CWnd::*)(UINT, UINT, HMENU)>(entry))(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
        break;
    case AfxSig_vt:
        (this->*AfxHandler<void (CWnd::*)(UINT_PTR)>(entry))((UINT_PTR)wParam);
        break;
    case AfxSig_vwWb:
        (this->*AfxHandler<void (CWnd::*)(UINT, CWnd*, BOOL)>(entry))(
            LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam));
        break;
    case AfxSig_vmmi:
        (this->*AfxHandler<void (CWnd::*)(MINMAXINFO*)>(entry))((MINMAXINFO*)lParam);
        break;
    case AfxSig_vwww:
        (this->*AfxHandler<void (CWnd::*)(UINT, UINT, UINT)>(entry))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vh:
        (this->*AfxHandler<void (CWnd::*)(HDROP)>(entry))((HDROP)wParam);
        break;
    case AfxSig_bv:
        lResult = (this->*AfxHandler<BOOL (CWnd::*)()>(entry))();
        break;
    case AfxSig_vwW:
        (this->*AfxHandler<void (CWnd::*)(UINT, CWnd*)>(entry))((UINT)wParam, CWnd::FromHandle((HWND)lParam));
        break;
    case AfxSig_vMwb:
        (this->*AfxHandler<void (CWnd::*)(CMenu*, UINT, BOOL)>(entry))(
            CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), (BOOL)HIWORD(lParam));
        break;
    case AfxSig_vbw:
        (this->*AfxHandler<void (CWnd::*)(BOOL, UINT)>(entry))((BOOL)wParam, (UINT)lParam);
        break;
    case AfxSig_iWww:
        lResult = (this->*AfxHandler<int (CWnd::*)(CWnd*, UINT, UINT)>(entry))(
            CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_lp:
        lResult = (this->*AfxHandler<LRESULT (CWnd::*)(CPoint)>(entry))(point);
        break;
    case AfxSig_vOWNER:
        (this->*AfxHandler<void (CWnd::*)(int, void*)>(entry))((int)wParam, (void*)lParam);
        // The handler returns nothing, yet the sender of an owner-draw message expects TRUE once
        // it has been processed.
        lResult = TRUE;
        break;
    case AfxSig_iis:
        lResult = (this->*AfxHandler<int (CWnd::*)(int, LPCOMPAREITEMSTRUCT)>(entry))((int)wParam, (LPCOMPAREITEMSTRUCT)lParam);
        break;
    case AfxSig_vbh:
        (this->*AfxHandler<void (CWnd::*)(BOOL, DWORD)>(entry))((BOOL)wParam, (DWORD)lParam);
        break;
    case AfxSig_vb:
        (this->*AfxHandler<void (CWnd::*)(BOOL)>(entry))((BOOL)wParam);
        break;
    case AfxSig_hv:
        lResult = (LRESULT)(this->*AfxHandler<HCURSOR (CWnd::*)()>(entry))();
        break;
    case AfxSig_vwl:
        (this->*AfxHandler<void (CWnd::*)(UINT, LPARAM)>(entry))((UINT)wParam, lParam);
        break;
    case AfxSig_vs:
        (this->*AfxHandler<void (CWnd::*)(LPCTSTR)>(entry))((LPCTSTR)lParam);
        break;
    case AfxSig_bNCCREATE:
        lResult = (this->*AfxHandler<BOOL (CWnd::*)(LPCREATESTRUCT)>(entry))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_bHELPINFO:
        lResult = (this->*AfxHandler<BOOL (CWnd::*)(HELPINFO*)>(entry))((HELPINFO*)lParam);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

// Sorts commands by source. Without a control handle they must pass the enabled check; with one,
// the control's own object gets the first chance. What remains takes the command route by ID and
// code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr)
    {
        // A menu item or an accelerator: run it only while it is enabled.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // Returns TRUE although nothing ran: a disabled command is used up here and does not go on
        // to DefWindowProc.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word tells a menu (0) from an accelerator (1). Both become CN_COMMAND, so one
        // map entry serves the two.
        nCode = CN_COMMAND;
    }
    else
    {
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    // Bundles the result address with the header, because the route takes a single extra pointer.
    // The structure lives only for this call.
    AFX_NOTIFY notify = { pResult, pNMHDR };
    return OnCmdMsg((UINT)pNMHDR->idFrom, AFX_NOTIFY_CODE(pNMHDR->code), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    // Only permanent objects get reflected messages; a temporary one is a plain CWnd without
    // handlers of a derived control.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    // The message is fetched from the thread and not passed in, so this must run while the
    // parent's message is the current one.
    const MSG* msg = AfxGetCurrentMessage();
    return pWnd->OnChildNotify(msg->message, msg->wParam, msg->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_COMMAND:
    {
        int nCode = HIWORD(wParam);
        // The lookup uses ID 0, with the notification code in the low word and the shifted message
        // number in the high word. Naming CCmdTarget bypasses any override of OnCmdMsg, so the
        // search stays within this control.
        return CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr);
    }
    case WM_NOTIFY:
    {
        NMHDR* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify = { pResult, pNMHDR };
        // Packed the same way, with the code cut to its low 16 bits: NM_CLICK, which is -2,
        // becomes 0xFFFE.
        return CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The offset keeps reflected messages apart from the control's own, so its map can hold
        // one entry for WM_HSCROLL sent to it and another for WM_HSCROLL reflected by its parent.
        return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
        return FALSE;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::PreTranslateInput(LPMSG lpMsg)
{
    // Only keyboard and mouse messages are offered to the dialog code. IsDialogMessage dispatches
    // what it processes, so after TRUE the message must not be dispatched again.
    if ((lpMsg->message < WM_KEYFIRST || lpMsg->message > WM_KEYLAST) &&
        (lpMsg->message < WM_MOUSEFIRST || lpMsg->message > WM_MOUSELAST))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, lpMsg);
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Works outwards from the window the message is for, so the innermost object has the first
    // say. For an owned popup GetParent returns the owner, and the walk goes on there.
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        // Tested after the window had its turn, so hWndStop itself is included.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT))
    {
        // With bOnlyPerm, windows without a permanent object are skipped here, but the descent
        // below still passes through them to their children.
        if (bOnlyPerm)
        {
            CWnd* pWnd = FromHandlePermanent(hWndChild);
            if (pWnd != nullptr)
                AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        }
        else
        {
            ::SendMessage(hWndChild, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(hWndChild) != nullptr)
        {
            // A stack object borrows the handle for the recursion, which spares an entry in the
            // temporary map. The handle is cleared before the destructor sees it.
            CWnd wnd;
            wnd.m_hWnd = hWndChild;
            wnd.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            wnd.m_hWnd = nullptr;
        }
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT))
    {
        state.m_pOther = FromHandle(hWndChild);
        state.m_nID = (UINT)::GetDlgCtrlID(hWndChild);
        // Only push buttons stand for commands; other controls keep their state.
        UINT code = (UINT)::SendMessage(hWndChild, WM_GETDLGCODE, 0, 0);
        // A push button answers with DLGC_BUTTON plus one of the two push button bits, for example
        // 0x2020. A check box lacks those bits, so it is not disabled for want of a handler.
        BOOL bButton = (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 &&
                       (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        // A control that updates itself is done; the target is not asked.
        if (state.m_pOther->OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler && bButton);
    }
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pTop = GetTopLevelParent();
    pApp->CallWinHelp(pTop != nullptr ? pTop->m_hWnd : m_hWnd, pApp->m_pszHelpFilePath, nCmd, dwData);
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    // Without the client edge bit the rectangle grows only by what the remaining styles need.
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

// ---------------------------------------------------------------------------
// Style, position, text, relations

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = GetStyle();
    // Removal comes first, so a bit named in both arguments ends up set. For a style of 0x6,
    // removing 0x2 and adding 0x8 gives 0xC.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_STYLE, dwNewStyle);
    // Windows caches frame data, so a changed border needs SWP_FRAMECHANGED in nFlags to show.
    // With 0 the new bits are only stored.
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = GetExStyle();
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, dwNewStyle);
    if (nFlags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::IsFrameWnd() const
{
    return IsKindOf(RUNTIME_CLASS(CFrameWnd));
}

// A RECT has the layout of two POINTs, so its corners are converted one after the other, in place.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, (LPPOINT)lpRect);
    ::ClientToScreen(m_hWnd, ((LPPOINT)lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, (LPPOINT)lpRect);
    ::ScreenToClient(m_hWnd, ((LPPOINT)lpRect) + 1);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The special positions (wndTop, wndBottom, ...) arrive as small fake pointers.
    HWND hWndAfter = (HWND)(const void*)pWndInsertAfter;
    // Values up to 16 and the markers -1 (topmost) and -2 (not topmost) go to Windows unchanged.
    // Anything else must point to a real object, whose handle is read.
    if ((UINT_PTR)pWndInsertAfter > 16 && (INT_PTR)pWndInsertAfter != -1 && (INT_PTR)pWndInsertAfter != -2)
        hWndAfter = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, hWndAfter, x, y, cx, cy, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Without an alternate, a child is centred on its parent and a popup on its owner.
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd
                                                 : ((GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    RECT rcDlg, rcArea, rcCenter;
    ::GetWindowRect(m_hWnd, &rcDlg);
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcArea, 0);
    // A missing, hidden or minimised window gives no useful centre, so the work area stands in.
    if (hWndCenter == nullptr || !::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter))
        rcCenter = rcArea;
    else
        ::GetWindowRect(hWndCenter, &rcCenter);
    if (GetStyle() & WS_CHILD)
    {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::MapWindowPoints(hWndCenter, hWndParent, (LPPOINT)&rcCenter, 2);
        if (hWndCenter != nullptr)
            ::GetClientRect(hWndCenter, &rcCenter), ::MapWindowPoints(hWndCenter, hWndParent, (LPPOINT)&rcCenter, 2);
    }
    int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    // Centre less half the size: an area from 100 to 500 and a width of 200 give 300 - 100 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // Right and bottom are limited before left and top, so a window larger than the area keeps its
    // top left corner in view.
    if (x + w > rcArea.right) x = rcArea.right - w;
    if (x < rcArea.left) x = rcArea.left;
    if (y + h > rcArea.bottom) y = rcArea.bottom - h;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length leaves out the terminating null, hence the extra character. It may exceed the
    // real text; ReleaseBuffer then sets the length by the terminator.
    int nLen = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBuffer(nLen + 1), nLen + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and a length of 0.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd != nullptr)
    {
        int nLen = ::GetWindowTextLength(hWnd);
        ::GetWindowText(hWnd, rString.GetBuffer(nLen + 1), nLen + 1);
        rString.ReleaseBuffer();
    }
    return rString.GetLength();
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent())
    {
        // The test looks at the C++ class, so a window known only through a temporary object does
        // not count as a frame.
        if (pParent->IsFrameWnd())
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWndParent = m_hWnd;
    HWND hWndT;
    // The WS_CHILD test comes first because GetParent returns the owner for a popup, and the
    // search must stop at the popup itself.
    while ((::GetWindowLongPtr(hWndParent, GWL_STYLE) & WS_CHILD) && (hWndT = ::GetParent(hWndParent)) != nullptr)
        hWndParent = hWndT;
    return FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWndOwner = m_hWnd;
    HWND hWndT;
    // Follows owners, not parents. A child window has no owner, so for one the result is the
    // window itself.
    while ((hWndT = ::GetWindow(hWndOwner, GW_OWNER)) != nullptr)
        hWndOwner = hWndT;
    return FromHandle(hWndOwner);
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CFrameWnd* pFrame = IsFrameWnd() ? (CFrameWnd*)this : GetParentFrame();
    if (pFrame == nullptr)
        return nullptr;
    for (CFrameWnd* pTemp; (pTemp = pFrame->GetParentFrame()) != nullptr;)
        pFrame = pTemp;
    return pFrame;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    HWND hWndChild = ::GetDlgItem(m_hWnd, nID);
    if (hWndChild != nullptr)
    {
        if (::GetTopWindow(hWndChild) != nullptr)
        {
            // A match deeper down wins over the child itself when both carry the ID.
            CWnd* pWnd = FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm);
            if (pWnd != nullptr)
                return pWnd;
        }
        CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
        if (pWnd != nullptr)
            return pWnd;
    }
    for (hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT))
    {
        CWnd* pWnd = FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm);
        if (pWnd != nullptr)
            return pWnd;
    }
    return nullptr;
}

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent->GetSafeHwnd();
    if (hWnd == nullptr)
    {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain->GetSafeHwnd();
    }
    // The owner is the top-level window, never a child.
    while (hWnd != nullptr && (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // Two windows are kept: the top-level one, which may get disabled, and its last active popup,
    // which becomes the owner.
    HWND hWndTop = hWnd;
    if (hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop != nullptr)
    {
        // When the owner is a popup, the top-level window behind it is disabled here as well. The
        // caller must enable *pWndTop again; null there means there is nothing to restore.
        if (hWndTop != nullptr && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd)
        {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        }
        else
        {
            *pWndTop = nullptr;
        }
    }
    return FromHandle(hWnd);
}

// ---------------------------------------------------------------------------
// Scrolling

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    return nullptr;     // windows use their own scroll bars; splitters would say otherwise
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // A class that overrides GetScrollBarCtrl can put a separate control in place of the window's
    // own bar. The position, range and info functions below ask in the same way.
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

// The largest position the thumb can reach: the range's end less the page.
int CWnd::GetScrollLimit(int nBar)
{
    int nMin = 0, nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    // With a range of 0 to 99 and a page of 10 the limit is 99 - 9 = 90. A page of 0, or a failed
    // query, leaves the end of the range unchanged.
    if (GetScrollInfo(nBar, &info, SIF_PAGE))
        nMax -= (info.nPage > 0 ? (int)info.nPage - 1 : 0);
    return nMax;
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // The size is filled in here, but fMask stays with the caller and decides which fields count.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system call returns the thumb position, which can be 0, so its result is no sign of
    // success.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (pBar != nullptr)
        return pBar->GetScrollInfo(lpScrollInfo);
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, nBar, bShow);
}

// ---------------------------------------------------------------------------
// Default handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_CTLCOLOR()
    ON_WM_NCDESTROY()
    ON_WM_VKEYTOITEM()
    ON_WM_CHARTOITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// These defaults, like OnCreate, are for handlers of derived classes to call. They have no entries
// in the map above, so without an entry in a derived class the message goes straight to
// DefWindowProc. Their arguments are ignored because Default takes the current message.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnPaletteChanged(CWnd*) { Default(); }
BOOL CWnd::OnQueryNewPalette() { return (BOOL)Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWinIniChange(LPCTSTR) { Default(); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }

void CWnd::OnNcDestroy()
{
    // The main window of a thread takes the thread's loop with it.
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr && pThread->m_pMainWnd == this)
    {
        // Cleared because the object may be deleted before the thread's loop has ended.
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The order matters. Default still needs the old procedure, UnsubclassWindow then restores it
    // and detaches the object, and nothing may touch the object after PostNcDestroy.
    Default();
    UnsubclassWindow();
    PostNcDestroy();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A scroll bar control may handle its own message; without one there is nobody to reflect to.
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult;
    // A dialog gets WM_CTLCOLORDLG about itself, and that is not reflected. lResult has no
    // starting value, so it is read only after a successful reflection.
    if (pWnd->m_hWnd != m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return (HBRUSH)lResult;
    return (HBRUSH)Default();
}

int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult;
    if (pListBox != nullptr && ReflectLastMsg(((CWnd*)pListBox)->m_hWnd, &lResult))
        return (int)lResult;
    return (int)Default();
}

int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT)
{
    LRESULT lResult;
    if (pListBox != nullptr && ReflectLastMsg(((CWnd*)pListBox)->m_hWnd, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu hwndItem holds a menu handle and not a window, so there is nothing to reflect to.
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}

// WM_MEASUREITEM carries no window handle, and for a list or combo box with
// a fixed item height it arrives while the control is still being created:
// the control is then the window this thread is creating.
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU)
    {
        HWND hWndChild = ::GetDlgItem(m_hWnd, lpMeasureItemStruct->CtlID);
        CWnd* pCreating = AfxGetThreadState()->m_pWndCreating;
        // The window under creation is used only when GetDlgItem finds no child with a permanent
        // object. The ID must agree too, or an unrelated window could answer.
        if ((hWndChild == nullptr || FromHandlePermanent(hWndChild) == nullptr) && pCreating != nullptr &&
            pCreating->m_hWnd != nullptr && (UINT)::GetDlgCtrlID(pCreating->m_hWnd) == lpMeasureItemStruct->CtlID)
            hWndChild = pCreating->m_hWnd;
        if (hWndChild != nullptr && ReflectLastMsg(hWndChild))
            return;
    }
    Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult;
    if (lpCompareItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

// ---------------------------------------------------------------------------
// Layout

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    HWND hWndParent = ::GetParent(hWnd);
    if (lpLayout != nullptr && lpLayout->hDWP == nullptr)
        return;     // only asking
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, (LPPOINT)&rectOld, 2);
    // A window already in place is left out, which saves needless moves.
    if (::EqualRect(&rectOld, lpRect))
        return;
    // DeferWindowPos may return a different handle, so the one in the layout is replaced at each
    // call.
    if (lpLayout != nullptr)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
}

// Works in three steps: the bars take their share of layout.rect, extra margins come off if asked
// for, and the left-over window gets the rest. With reposQuery only measurements come back.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // The 8 is a first estimate, and the list grows as needed. For a query the handle stays null,
    // which makes AfxRepositionWindow return without moving anything.
    layout.hDWP = nFlags != reposQuery ? ::BeginDeferWindowPos(8) : nullptr;

    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT))
    {
        UINT nIDC = (UINT)::GetDlgCtrlID(hWndChild);
        if (nIDC == nIDLeftOver)
            hWndLeftOver = hWndChild;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hWndChild) != nullptr)
            ::SendMessage(hWndChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }

    if (nFlags == reposQuery)
    {
        if (lpRectParam != nullptr)
        {
            // A stretched layout reports the space left; any other reports the total size of the
            // bars, starting at 0, 0.
            if (bStretch)
                ::CopyRect(lpRectParam, &layout.rect);
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (nFlags == reposExtra && lpRectParam != nullptr)
    {
        // lpRectParam holds margins here: a top of 20 and a top margin of 5 make the left-over
        // space start at 25.
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (nIDLeftOver != 0 && hWndLeftOver != nullptr)
    {
        CWnd* pLeftOver = FromHandle(hWndLeftOver);
        // The rectangle is grown by the window's frame before the move, since the space left is
        // meant for its client area.
        pLeftOver->CalcWindowRect(&layout.rect);
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    }
    // The collected moves take effect together here, so the children do not shift one by one.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

// ---------------------------------------------------------------------------
// Modal loops

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // Only a window that is still hidden is shown by the loop, normally once the queue is first
    // empty.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    CWinThread* pThread = AfxGetThread();
    MSG* pMsg = &pThread->m_msgCur;

    for (;;)
    {
        // Idle work runs only while the queue is empty. PM_NOREMOVE leaves a waiting message for
        // PumpMessage.
        while (bIdle && !::PeekMessage(pMsg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)m_hWnd);
            // A nonzero answer to WM_KICKIDLE asks for another pass, with the count rising 0, 1,
            // 2. Zero, or MLF_NOKICKIDLE, ends the idle work until IsIdleMessage accepts a message
            // below.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do
        {
            if (!pThread->PumpMessage())
            {
                // WM_QUIT ends the loop and must reach the outer one too.
                AfxRepostQuit(*pMsg);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (bShowIdle && (pMsg->message == 0x0118 || pMsg->message == WM_SYSKEYDOWN))
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Tested after each pumped message, because its handler may have called EndModalLoop.
            if (!ContinueModal())
            {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (pThread->IsIdleMessage(pMsg))
            {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(pMsg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the flag is cleared, so the loop finds the result when it leaves. A second
    // call still replaces the result but posts no further message.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL)
    {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessage(m_hWnd, WM_NULL, 0, 0);   // wake the loop
    }
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    // Menu items go to the default for the same reason as in OnDrawItem.
    if (lpDeleteItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}
