/*
 * Shows a popup window filled by one list box, whose kind is fixed when the window is created.
 * While shown, the popup holds the mouse capture and the list has the focus, so clicks arrive at
 * the popup and keys at the list. Both ways of choosing end in Pick, which sends the command to
 * the parent. Escape or a click outside closes the popup, and the outside click is handed on to
 * the window beneath it.
 */
#include "KVPopupList.h"

namespace
{
const char kClassName[] = "KVPopupList";

template <class TList>
BOOL CreateList(TList*& pList, DWORD dwStyle, CWnd* pPopup, CFont& font)
{
    // An existing list object is reused, and it fills the popup's whole client area.
    if (pList == nullptr)
        pList = new TList;
    CRect client;
    pPopup->GetClientRect(&client);
    if (!pList->Create(dwStyle, client, pPopup, IDC_POPUP_LIST))
        return FALSE;
    pList->SetFont(&font, TRUE);
    return TRUE;
}

template <class TList>
void DestroyList(TList*& pList)
{
    // The window goes before the object, and the pointer is cleared so that a second call does
    // nothing.
    if (pList != nullptr && pList->m_hWnd != nullptr)
    {
        pList->ResetContent();
        pList->DestroyWindow();
    }
    delete pList;
    pList = nullptr;
}
}

IMPLEMENT_DYNAMIC(CKVPopupList, CWnd)

BEGIN_MESSAGE_MAP(CKVPopupList, CWnd)
    ON_LBN_DBLCLK(IDC_POPUP_LIST, OnListDblClk)
    ON_LBN_KILLFOCUS(IDC_POPUP_LIST, OnListKillFocus)
    ON_WM_VKEYTOITEM()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CKVPopupList::CKVPopupList()
    : m_pList(nullptr), m_pColorList(nullptr), m_pWidthList(nullptr), m_nKind(POPUP_KIND_NONE), m_nCommand(0)
{
    WNDCLASS wc;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The class is registered once per module; later popups find it.
    if (!::GetClassInfo(hInst, kClassName, &wc))
    {
        memset(&wc, 0, sizeof wc);
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = hInst;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        ::RegisterClass(&wc);
    }
    LOGFONT lf = {};
    HDC hdc = ::GetDC(nullptr);
    // Eight points in pixels: at 96 dots per inch, 8 * 96 / 72 rounds to 11. Without a screen DC,
    // 96 is assumed.
    lf.lfHeight = ::MulDiv(8, hdc != nullptr ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96, 72);
    if (hdc != nullptr)
        ::ReleaseDC(nullptr, hdc);
    lf.lfWeight = FW_BOLD;
    lstrcpy(lf.lfFaceName, "HELV");
    m_font.CreateFontIndirect(&lf);
}

CKVPopupList::~CKVPopupList()
{
    // The lists are children, so they are taken down before the popup's own window.
    DestroyList(m_pList);
    DestroyList(m_pColorList);
    DestroyList(m_pWidthList);
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// FALSE can also mean that the popup window exists but its list does not. An unknown kind creates
// no list and still succeeds.
BOOL CKVPopupList::Create(CWnd* pParent, const RECT& rect, UINT nCommand, BOOL bVisible, UINT nKind, CWnd* pOwner)
{
    DWORD dwStyle = WS_POPUP | WS_BORDER | (bVisible ? WS_VISIBLE : 0);
    if (!CreateEx(0, kClassName, nullptr, dwStyle, rect, pParent, 0))
        return FALSE;
    // Wanting keyboard input makes the list send its keys to OnVKeyToItem.
    const DWORD dwList = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT;
    BOOL bOk = TRUE;
    if (nKind == POPUP_KIND_LIST)
        bOk = CreateList(m_pList, dwList, this, m_font);
    else if (nKind == POPUP_KIND_COLOR)
        bOk = CreateList(m_pColorList, dwList | LBS_OWNERDRAWVARIABLE, this, m_font);
    else if (nKind == POPUP_KIND_LINE_WIDTH)
        bOk = CreateList(m_pWidthList, dwList | LBS_OWNERDRAWVARIABLE, this, m_font);
    m_nCommand = nCommand;
    m_nKind = nKind;
    SetOwner(pOwner);
    return bOk;
}

CListBox* CKVPopupList::GetList() const
{
    switch (m_nKind)
    {
    case POPUP_KIND_LIST: return m_pList;
    case POPUP_KIND_COLOR: return m_pColorList;
    case POPUP_KIND_LINE_WIDTH: return m_pWidthList;
    default: return nullptr;
    }
}

BOOL CKVPopupList::ShowWindow(int nCmdShow)
{
    BOOL bWasVisible = CWnd::ShowWindow(nCmdShow);
    CListBox* pList = GetList();
    if (nCmdShow == SW_SHOW)
    {
        if (pList != nullptr && pList->m_hWnd != nullptr)
            pList->SetFocus();
        // The capture brings clicks outside the popup to OnLButtonDown, which closes it.
        SetCapture();
    }
    else if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    return bWasVisible;
}

void CKVPopupList::Pick()
{
    if (m_nCommand == 0)
    {
        // Posted, not sent, so the current handler finishes before the window closes.
        PostMessage(WM_CLOSE);
        return;
    }
    // The receiver reads the selection and destroys this window.
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessage(hParent, WM_COMMAND, m_nCommand, 0);
}

int CKVPopupList::OnVKeyToItem(UINT nKey, CListBox*, UINT)
{
    if (nKey == VK_RETURN || nKey == VK_SPACE)
    {
        Pick();
        // -2 tells the list that the key has been dealt with; -1 below asks for its default
        // action.
        return -2;
    }
    if (nKey == VK_ESCAPE)
    {
        PostMessage(WM_CLOSE);
        return -2;
    }
    return -1;
}

void CKVPopupList::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The capture is released first because the window receiving the click may need it:
    // CFaxView::TrackTool, for one, refuses to start while it is held.
    ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
    {
        // The close is posted, so the window still exists for the coordinate conversion below.
        PostMessage(WM_CLOSE);
        CPoint screen = point;
        ClientToScreen(&screen);
        HWND hTarget = ::WindowFromPoint(screen);
        if (hTarget == m_hWnd)
            return;     // the border: only close
        if (hTarget == nullptr)
            hTarget = GetOwner() != nullptr ? GetOwner()->m_hWnd : nullptr;
        if (hTarget == nullptr)
            return;
        ::ScreenToClient(hTarget, &screen);
        // The receiver may run a modal loop that destroys this popup:
        // nothing of it is touched after the send.
        ::SendMessage(hTarget, WM_LBUTTONDOWN, nFlags, MAKELPARAM(screen.x, screen.y));
        return;
    }
    // The capture keeps clicks from the list, so the item is looked up by hand. The list starts at
    // the popup's client origin, so the point needs no conversion.
    CListBox* pList = GetList();
    if (pList != nullptr && pList->m_hWnd != nullptr)
    {
        int count = pList->GetCount();
        for (int i = 0; i < count; i++)
        {
            CRect item;
            if (pList->GetItemRect(i, &item) != LB_ERR && item.PtInRect(point))
            {
                pList->SetCurSel(i);
                break;
            }
        }
    }
    // Runs even when no item was hit, leaving the list's selection as it was. Nothing may follow
    // it, since the receiver may have destroyed the window.
    Pick();
}
