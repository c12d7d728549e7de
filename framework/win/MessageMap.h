// Message maps: the tables through which windows and other command targets
// name their handlers. A map is a static array of entries plus a pointer to
// the base class's map; dispatch walks from the most derived map upwards.
#pragma once

#include "WinTypes.h"

#include <cstring>

#ifdef _WIN32
#include <tchar.h>
#else
// Command targets route commands and notifications in the native tree too,
// where there are no windows: the two messages they travel as.
#define WM_NOTIFY 0x004E
#define WM_COMMAND 0x0111
struct NMHDR;
#endif

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)(void);

// How a handler is called: the cracking of wParam/lParam into arguments.
enum AfxSig : UINT_PTR
{
    AfxSig_end = 0,
    AfxSig_vv,          // void ()
    AfxSig_vw,          // void (UINT)               command ranges
    AfxSig_cmdui,       // void (CCmdUI*)
    AfxSig_cmduiw,      // void (CCmdUI*, UINT)      (unused, reserved)
    AfxSig_lwl,         // LRESULT (WPARAM, LPARAM)
    AfxSig_notify,      // void (NMHDR*, LRESULT*)
    AfxSig_notifyw,     // void (UINT, NMHDR*, LRESULT*)  notify ranges
    AfxSig_is,          // int (LPCREATESTRUCT)
    AfxSig_vwii,        // void (UINT, int, int)     WM_SIZE
    AfxSig_vii,         // void (int, int)           WM_MOVE
    AfxSig_vW,          // void (CWnd*)              focus, palette changed
    AfxSig_bD,          // BOOL (CDC*)               WM_ERASEBKGND
    AfxSig_vwwS,        // void (UINT, UINT, CScrollBar*)  scrolling
    AfxSig_vwp,         // void (UINT, CPoint)       mouse
    AfxSig_bWww,        // BOOL (CWnd*, UINT, UINT)  WM_SETCURSOR
    AfxSig_hDWw,        // HBRUSH (CDC*, CWnd*, UINT) control colours
    AfxSig_iwLw,        // int (UINT, CListBox*, UINT)  WM_VKEYTOITEM/CHARTOITEM
    AfxSig_vWp,         // void (CWnd*, CPoint)      WM_CONTEXTMENU
    AfxSig_vwwh,        // void (UINT, UINT, HMENU)  WM_MENUSELECT
    AfxSig_vt,          // void (UINT_PTR)           WM_TIMER
    AfxSig_vwWb,        // void (UINT, CWnd*, BOOL)  WM_ACTIVATE
    AfxSig_vmmi,        // void (MINMAXINFO*)        WM_GETMINMAXINFO
    AfxSig_vwww,        // void (UINT, UINT, UINT)   keys
    AfxSig_vh,          // void (HDROP)              WM_DROPFILES
    AfxSig_bv,          // BOOL ()                   WM_QUERYNEWPALETTE
    AfxSig_vwW,         // void (UINT, CWnd*)        WM_ENTERIDLE
    AfxSig_vMwb,        // void (CMenu*, UINT, BOOL) WM_INITMENUPOPUP
    AfxSig_vbw,         // void (BOOL, UINT)         WM_SHOWWINDOW
    AfxSig_iWww,        // int (CWnd*, UINT, UINT)   WM_MOUSEACTIVATE
    AfxSig_lp,          // LRESULT (CPoint)          WM_NCHITTEST
    AfxSig_vOWNER,      // void (int, LPxxxSTRUCT)   WM_DRAWITEM, WM_MEASUREITEM
    AfxSig_iis,         // int (int, LPCOMPAREITEMSTRUCT)
    AfxSig_vwbh,        // void (UINT, BOOL, HWND)   WM_ACTIVATEAPP-like (unused)
    AfxSig_vbh,         // void (BOOL, DWORD)        WM_ACTIVATEAPP
    AfxSig_bwsp,        // BOOL (UINT, short, CPoint) WM_MOUSEWHEEL
    AfxSig_vs,          // void (LPTSTR)             WM_WININICHANGE
    AfxSig_bHELPINFO,   // BOOL (HELPINFO*)          WM_HELP
    AfxSig_vCHOOSE,     // void (NMHDR*, LRESULT*) reflected notify
    AfxSig_bNCCREATE,   // BOOL (LPCREATESTRUCT)
    AfxSig_vb,          // void (BOOL)               WM_ENABLE
    AfxSig_hv,          // HCURSOR ()                WM_QUERYDRAGICON
    AfxSig_vwl,         // void (UINT, LPARAM)       WM_SYSCOMMAND
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;      // window message, or 0xC000 for a registered one
    UINT nCode;         // control or notification code
    UINT nID;           // first control id (0 for window messages)
    UINT nLastID;       // last id of a range
    UINT_PTR nSig;      // AfxSig, or the address of a registered message id
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* pBaseMap;
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Message ids of our own.
#define WM_REFLECT_BASE 0xBC00          // a notification reflected to the control
#define WM_SIZEPARENT 0x0361            // lParam: AFX_SIZEPARENTPARAMS*
#define WM_SETMESSAGESTRING 0x0362      // wParam: string id, or lParam: text
#define WM_IDLEUPDATECMDUI 0x0363       // wParam: disable if no handler
#define WM_INITIALUPDATE 0x0364         // sent to views by the frame
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A              // posted to get an idle pass going
#define WM_QUERYCENTERWND 0x036B
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_POPMESSAGESTRING 0x0375

// Codes in the nCode field of command entries.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Conversions of a typed member pointer to the generic one kept in the map.
// Every entry macro first names the exact signature with a static_cast, so
// a handler with the wrong arguments does not compile.
// Member pointers of one class hierarchy (single inheritance) share one
// representation, so the bits are copied rather than cast.
template <class To, class From>
inline To AfxMemberCast(From pfn)
{
    static_assert(sizeof(To) == sizeof(From), "member pointer sizes differ");
    To to;
    std::memcpy(&to, &pfn, sizeof(To));
    return to;
}

template <class T>
inline AFX_PMSG AfxPmsgCast(T pfn)
{
    return AfxMemberCast<AFX_PMSG>(pfn);
}

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const override;

// The entries live in a function so that they can name ThisClass and reach
// private handlers; they are built once, on first use.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass*); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 } }; \
        static const AFX_MSGMAP messageMap = { TheBaseClass::GetThisMessageMap(), &_messageEntries[0] }; \
        return &messageMap; \
    }

#define AFX_ENTRY(msg, code, id, last, sig, type, fn) \
    { msg, code, id, last, (UINT_PTR)sig, AfxPmsgCast(static_cast<type>(fn)) },

// Commands and their user-interface updates.
#define ON_COMMAND(id, fn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AfxSig_vv, void (CCmdTarget::*)(), &ThisClass::fn)
#define ON_COMMAND_RANGE(id, idLast, fn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AfxSig_vw, void (CCmdTarget::*)(UINT), &ThisClass::fn)
#define ON_UPDATE_COMMAND_UI(id, fn) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AfxSig_cmdui, void (CCmdTarget::*)(CCmdUI*), &ThisClass::fn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, fn) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AfxSig_cmdui, void (CCmdTarget::*)(CCmdUI*), &ThisClass::fn)

// Control notifications that arrive as WM_COMMAND.
#define ON_CONTROL(code, id, fn) AFX_ENTRY(WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSig_vv, void (CCmdTarget::*)(), &ThisClass::fn)
#define ON_CONTROL_RANGE(code, id, idLast, fn) AFX_ENTRY(WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(idLast), AfxSig_vw, void (CCmdTarget::*)(UINT), &ThisClass::fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)

// WM_NOTIFY from common controls; codes are kept in 16 bits, as they travel.
#define ON_NOTIFY(code, id, fn) AFX_ENTRY(WM_NOTIFY, (UINT)(WORD)(code), (UINT)(id), (UINT)(id), AfxSig_notify, void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::fn)
#define ON_NOTIFY_RANGE(code, id, idLast, fn) AFX_ENTRY(WM_NOTIFY, (UINT)(WORD)(code), (UINT)(id), (UINT)(idLast), AfxSig_notifyw, void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), &ThisClass::fn)

// Notifications handled by the control itself.
#define ON_CONTROL_REFLECT(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, AfxSig_vv, void (CCmdTarget::*)(), &ThisClass::fn)
#define ON_NOTIFY_REFLECT(code, fn) AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (UINT)(WORD)(code), 0, 0, AfxSig_notify, void (CCmdTarget::*)(NMHDR*, LRESULT*), &ThisClass::fn)

// User and registered messages.
#define ON_MESSAGE(msg, fn) AFX_ENTRY((UINT)(msg), 0, 0, 0, AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), &ThisClass::fn)
#define ON_REGISTERED_MESSAGE(idVar, fn) { 0xC000, 0, 0, 0, (UINT_PTR)(UINT*)(&idVar), AfxPmsgCast(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::fn)) },

// Window messages with their standard handler names.
#define AFX_WM(msg, sig, type, fn) AFX_ENTRY(msg, 0, 0, 0, sig, type, &ThisClass::fn)
#define ON_WM_CREATE() AFX_WM(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WM(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM(WM_NCDESTROY, AfxSig_vv, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_CLOSE() AFX_WM(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() AFX_WM(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_SIZE() AFX_WM(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WM(WM_MOVE, AfxSig_vii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_SETFOCUS() AFX_WM(WM_SETFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM(WM_KILLFOCUS, AfxSig_vW, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_ERASEBKGND() AFX_WM(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_HSCROLL() AFX_WM(WM_HSCROLL, AfxSig_vwwS, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() AFX_WM(WM_VSCROLL, AfxSig_vwwS, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_LBUTTONDOWN() AFX_WM(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM(WM_LBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM(WM_RBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WM(WM_RBUTTONDBLCLK, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_WM(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_SETCURSOR() AFX_WM(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_CTLCOLOR() \
    AFX_WM(WM_CTLCOLORMSGBOX, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    AFX_WM(WM_CTLCOLOREDIT, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    AFX_WM(WM_CTLCOLORLISTBOX, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    AFX_WM(WM_CTLCOLORBTN, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    AFX_WM(WM_CTLCOLORDLG, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    AFX_WM(WM_CTLCOLORSCROLLBAR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor) \
    AFX_WM(WM_CTLCOLORSTATIC, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_VKEYTOITEM() AFX_WM(WM_VKEYTOITEM, AfxSig_iwLw, int (CWnd::*)(UINT, CListBox*, UINT), OnVKeyToItem)
#define ON_WM_CHARTOITEM() AFX_WM(WM_CHARTOITEM, AfxSig_iwLw, int (CWnd::*)(UINT, CListBox*, UINT), OnCharToItem)
#define ON_WM_CONTEXTMENU() AFX_WM(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_MENUSELECT() AFX_WM(WM_MENUSELECT, AfxSig_vwwh, void (CWnd::*)(UINT, UINT, HMENU), OnMenuSelect)
#define ON_WM_TIMER() AFX_WM(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_ACTIVATE() AFX_WM(WM_ACTIVATE, AfxSig_vwWb, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_GETMINMAXINFO() AFX_WM(WM_GETMINMAXINFO, AfxSig_vmmi, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_KEYDOWN() AFX_WM(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WM(WM_KEYUP, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WM(WM_CHAR, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSKEYDOWN() AFX_WM(WM_SYSKEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_DROPFILES() AFX_WM(WM_DROPFILES, AfxSig_vh, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_SYSCOLORCHANGE() AFX_WM(WM_SYSCOLORCHANGE, AfxSig_vv, void (CWnd::*)(), OnSysColorChange)
#define ON_WM_PALETTECHANGED() AFX_WM(WM_PALETTECHANGED, AfxSig_vW, void (CWnd::*)(CWnd*), OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() AFX_WM(WM_QUERYNEWPALETTE, AfxSig_bv, BOOL (CWnd::*)(), OnQueryNewPalette)
#define ON_WM_ENTERIDLE() AFX_WM(WM_ENTERIDLE, AfxSig_vwW, void (CWnd::*)(UINT, CWnd*), OnEnterIdle)
#define ON_WM_INITMENUPOPUP() AFX_WM(WM_INITMENUPOPUP, AfxSig_vMwb, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_SHOWWINDOW() AFX_WM(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_MOUSEACTIVATE() AFX_WM(WM_MOUSEACTIVATE, AfxSig_iWww, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_NCHITTEST() AFX_WM(WM_NCHITTEST, AfxSig_lp, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_DRAWITEM() AFX_WM(WM_DRAWITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_WM(WM_MEASUREITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_DELETEITEM() AFX_WM(WM_DELETEITEM, AfxSig_vOWNER, void (CWnd::*)(int, LPDELETEITEMSTRUCT), OnDeleteItem)
#define ON_WM_COMPAREITEM() AFX_WM(WM_COMPAREITEM, AfxSig_iis, int (CWnd::*)(int, LPCOMPAREITEMSTRUCT), OnCompareItem)
#define ON_WM_ACTIVATEAPP() AFX_WM(WM_ACTIVATEAPP, AfxSig_vbh, void (CWnd::*)(BOOL, DWORD), OnActivateApp)
#define ON_WM_CANCELMODE() AFX_WM(WM_CANCELMODE, AfxSig_vv, void (CWnd::*)(), OnCancelMode)
#define ON_WM_ENABLE() AFX_WM(WM_ENABLE, AfxSig_vb, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_QUERYDRAGICON() AFX_WM(WM_QUERYDRAGICON, AfxSig_hv, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_SYSCOMMAND() AFX_WM(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_WININICHANGE() AFX_WM(WM_WININICHANGE, AfxSig_vs, void (CWnd::*)(LPCTSTR), OnWinIniChange)
#define ON_WM_NCCREATE() AFX_WM(WM_NCCREATE, AfxSig_bNCCREATE, BOOL (CWnd::*)(LPCREATESTRUCT), OnNcCreate)
#define ON_WM_HELPINFO() AFX_WM(WM_HELP, AfxSig_bHELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
