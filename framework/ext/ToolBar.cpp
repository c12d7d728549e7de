/*
 * Wraps the system's toolbar control as a bar that can be docked or float. The control holds the
 * buttons, and the bar reads them back as TBBS_ styles, changes them and writes them again. Layout
 * goes from CalcFixedLayout or CalcDynamicLayout through LayoutRows, which marks where rows end,
 * to CalcRows, which does the measuring. The bar's borders are made non-client space, so the
 * buttons start inside them. Loading needs a fixed order: window, buttons, sizes, then the bitmap,
 * whose images are counted by the size set before. Mouse moves and command updates keep the prompt
 * in the owner and the button states current.
 */
#include "ControlBars.h"

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
    ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMoveMsg)
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_PAINT, OnControlPaint)
    ON_MESSAGE(WM_ERASEBKGND, OnControlPaint)
END_MESSAGE_MAP()

namespace {

// Separators are this wide in a row.
const int kSeparatorWidth = 8;

// The toolbar resource: version 1, image size, count, then the ids.
struct ToolBarResource {
    WORD wVersion;
    WORD wWidth;
    WORD wHeight;
    WORD wItemCount;
};
// The ids are read from right behind the header, so padding in the struct would shift them all.
static_assert(sizeof(ToolBarResource) == 8, "toolbar resource header");

// A state word of the control from a TBBS_ style, and back.
BYTE StateFromStyle(UINT nStyle)
{
    // Enabled is the one bit with its sense turned round: the style names the disabled state, the
    // control the enabled one.
    BYTE state = 0;
    if (!(nStyle & TBBS_DISABLED))
        state |= TBSTATE_ENABLED;
    if (nStyle & TBBS_CHECKED)
        state |= TBSTATE_CHECKED;
    if (nStyle & TBBS_PRESSED)
        state |= TBSTATE_PRESSED;
    if (nStyle & TBBS_INDETERMINATE)
        state |= TBSTATE_INDETERMINATE;
    if (nStyle & TBBS_HIDDEN)
        state |= TBSTATE_HIDDEN;
    if (nStyle & TBBS_WRAPPED)
        state |= TBSTATE_WRAP;
    return state;
}

// Must undo StateFromStyle bit for bit. SetButtonStyle and the command updates read a style,
// change a bit and write it back, so a flag missing from either function would be lost on the way.
UINT StyleFromButton(const TBBUTTON& button)
{
    // The low byte is the control's own button style; the flags added below come from its state.
    UINT nStyle = button.fsStyle & 0xFF;
    if (!(button.fsState & TBSTATE_ENABLED))
        nStyle |= TBBS_DISABLED;
    if (button.fsState & TBSTATE_CHECKED)
        nStyle |= TBBS_CHECKED;
    if (button.fsState & TBSTATE_PRESSED)
        nStyle |= TBBS_PRESSED;
    if (button.fsState & TBSTATE_INDETERMINATE)
        nStyle |= TBBS_INDETERMINATE;
    if (button.fsState & TBSTATE_HIDDEN)
        nStyle |= TBBS_HIDDEN;
    if (button.fsState & TBSTATE_WRAP)
        nStyle |= TBBS_WRAPPED;
    return nStyle;
}

// The update of one button.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CToolBar* pBar = (CToolBar*)m_pOther;
        UINT nOld = pBar->GetButtonStyle(m_nIndex);
        UINT nNew = bOn ? (nOld & ~TBBS_DISABLED) : (nOld | TBBS_DISABLED);
        // A disabled button is not left pressed.
        if (!bOn)
            nNew &= ~TBBS_PRESSED;
        // Updates run again and again, so an unchanged style must not reach the control and redraw
        // the button.
        if (nNew != nOld)
            pBar->SetButtonStyle(m_nIndex, nNew);
    }
    void SetCheck(int nCheck) override
    {
        CToolBar* pBar = (CToolBar*)m_pOther;
        UINT nOld = pBar->GetButtonStyle(m_nIndex);
        // Both marks are cleared first, so 1 leaves only checked, 2 only indeterminate, and 0 or
        // any other value neither.
        UINT nNew = nOld & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNew |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNew |= TBBS_INDETERMINATE;
        // Checking makes a button a check box, as a user would expect.
        nNew |= TBBS_CHECKBOX;
        if (nNew != nOld)
            pBar->SetButtonStyle(m_nIndex, nNew);
    }
    void SetText(LPCTSTR) override {}
};

}

// The button is 7 larger than the image each way, 16 + 7 = 23 and 15 + 7 = 22, the same margin
// LoadToolBar adds.
CToolBar::CToolBar()
    : m_nFlyByID(0), m_sizeButton(23, 22), m_sizeImage(16, 15), m_hbmImageWell(NULL), m_nImages(0)
{
    m_cxLeftBorder = m_cxRightBorder = 4;
    m_cyTopBorder = m_cyBottomBorder = 2;
}

CToolBar::~CToolBar()
{
    // The control goes before the bitmap it was given, which belongs to this object.
    DestroyWindow();
    if (m_hbmImageWell != NULL)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The system's toolbar control draws the buttons; the bar lays it out.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    DWORD dwCtrlStyle = WS_CHILD | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT;
    if (dwStyle & CBRS_TOOLTIPS)
        dwCtrlStyle |= TBSTYLE_TOOLTIPS;
    if (!CreateBarWindow(TOOLBARCLASSNAME, pParentWnd, dwStyle, nID, dwCtrlStyle))
        return FALSE;
    // The control must know the size of TBBUTTON before any button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Passes on the sizes held so far, whether defaults or set before there was a window. The
    // image size has to reach the control before the first bitmap.
    SetSizes(m_sizeButton, m_sizeImage);
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle)
{
    CControlBar::SetBarStyle(dwStyle);
    // Without a window there is nothing to change yet; Create takes the tool tip flag from its own
    // argument.
    if (m_hWnd == NULL)
        return;
    // Tool tips are the control's own; they follow the bar style.
    ModifyStyle((dwStyle & CBRS_TOOLTIPS) ? 0 : TBSTYLE_TOOLTIPS, (dwStyle & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
    // With prompts turned off, mouse moves no longer update the text, so one still showing is
    // taken back here.
    if (!(dwStyle & CBRS_FLYBY) && m_nFlyByID != 0)
        ShowPrompt(0);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != NULL) {
        SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
        SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
        Invalidate();
    }
}

// Puts the spare height into the borders, an odd pixel going to the bottom. With 22 high buttons
// and borders of 2, a height of 30 leaves 4 over, and both borders become 4. Asking for the same
// height again adds nothing, and a smaller height does not shrink the borders.
void CToolBar::SetHeight(int cyHeight)
{
    int extra = cyHeight - m_sizeButton.cy - m_cyTopBorder - m_cyBottomBorder;
    if (extra < 0)
        extra = 0;
    m_cyBottomBorder += extra - extra / 2;
    m_cyTopBorder += extra / 2;
}

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRsrc = ::FindResource(hInst, lpszResourceName, MAKEINTRESOURCE(241));
    if (hRsrc == NULL)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRsrc);
    DWORD cbSize = ::SizeofResource(hInst, hRsrc);
    const BYTE* pBytes = hGlobal != NULL ? (const BYTE*)::LockResource(hGlobal) : NULL;
    if (pBytes == NULL || cbSize < sizeof(ToolBarResource))
        return FALSE;
    // Copied out and not cast, so the resource bytes need no particular alignment.
    ToolBarResource header;
    memcpy(&header, pBytes, sizeof header);
    // The whole record must be there before a single id is read.
    if (header.wVersion != 1 || cbSize < sizeof header + header.wItemCount * sizeof(WORD))
        return FALSE;
    std::vector<UINT> ids(header.wItemCount);
    for (size_t i = 0; i < ids.size(); ++i) {
        WORD id;
        memcpy(&id, pBytes + sizeof header + i * sizeof(WORD), sizeof id);
        ids[i] = id;
    }
    // An empty list is accepted too. If a later step fails, the new buttons stay in place.
    if (!SetButtons(ids.data(), (int)ids.size()))
        return FALSE;
    // Must come before LoadBitmap, which divides the bitmap's width by the image width set here.
    SetSizes(CSize(header.wWidth + 7, header.wHeight + 7), CSize(header.wWidth, header.wHeight));
    return LoadBitmap(lpszResourceName);
}

BOOL CToolBar::LoadBitmap(LPCTSTR lpszResourceName)
{
    // The greys of the bitmap become the system's button colours.
    HBITMAP hbm = (HBITMAP)::LoadImage(AfxGetResourceHandle(), lpszResourceName, IMAGE_BITMAP, 0, 0,
                                       LR_LOADMAP3DCOLORS);
    if (hbm == NULL)
        return FALSE;
    BITMAP bm;
    ::GetObject(hbm, sizeof bm, &bm);
    // The images lie side by side: a bitmap 160 wide with images of 16 holds 10. A width of 0
    // gives no images and avoids the division.
    int nImages = m_sizeImage.cx > 0 ? bm.bmWidth / m_sizeImage.cx : 0;
    if (m_hbmImageWell == NULL) {
        TBADDBITMAP add = {NULL, (UINT_PTR)hbm};
        SendMessage(TB_ADDBITMAP, nImages, (LPARAM)&add);
    } else {
        // The control finds the images to replace by the old bitmap's handle, so that bitmap can
        // only be deleted after this message.
        TBREPLACEBITMAP replace = {NULL, (UINT_PTR)m_hbmImageWell, NULL, (UINT_PTR)hbm, nImages};
        SendMessage(TB_REPLACEBITMAP, 0, (LPARAM)&replace);
        ::DeleteObject(m_hbmImageWell);
    }
    // The bar now owns the bitmap and deletes it on the next load or in its destructor.
    m_hbmImageWell = hbm;
    m_nImages = nImages;
    Invalidate();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Deletes the first button until the control reports that none is left.
    while (SendMessage(TB_DELETEBUTTON, 0))
        ;
    std::vector<TBBUTTON> buttons((size_t)(nIDCount > 0 ? nIDCount : 0));
    // Only real buttons use up an image: the ids 100, 0, 101 get image 0, a separator 8 wide and
    // image 1. The bitmap therefore has no gaps for separators.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& b = buttons[i];
        memset(&b, 0, sizeof b);
        // With no array every entry becomes a separator, to be filled in later through
        // SetButtonInfo.
        b.idCommand = lpIDArray != NULL ? (int)lpIDArray[i] : 0;
        if (b.idCommand == 0) {
            b.fsStyle = TBSTYLE_SEP;
            b.iBitmap = kSeparatorWidth;
        } else {
            b.fsStyle = TBSTYLE_BUTTON;
            b.fsState = TBSTATE_ENABLED;
            b.iBitmap = iImage++;
        }
    }
    m_nCount = nIDCount;
    return nIDCount == 0 || SendMessage(TB_ADDBUTTONS, nIDCount, (LPARAM)buttons.data());
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return (int)::SendMessage(m_hWnd, TB_COMMANDTOINDEX, nIDFind, 0);
}

// Gives 0 for a separator, which OnUpdateCmdUI and the prompts take as no command. The zeroed
// struct gives 0 as well when the control does not know the index.
UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON b = {};
    ::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b);
    return (b.fsStyle & TBSTYLE_SEP) ? 0 : (UINT)b.idCommand;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SendMessage(m_hWnd, TB_GETITEMRECT, nIndex, (LPARAM)lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON b = {};
    ::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b);
    return StyleFromButton(b);
}

// Reads the id and image first, because SetButtonInfo writes all parts of a button at once and
// would otherwise change them.
void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    UINT nID;
    UINT nOldStyle;
    int iImage;
    GetButtonInfo(nIndex, nID, nOldStyle, iImage);
    if (nOldStyle != nStyle)
        SetButtonInfo(nIndex, nID, nStyle, iImage);
}

// For a separator iImage is its width, as SetButtons stores it, and not an image number.
void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON b = {};
    ::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b);
    nID = (UINT)b.idCommand;
    nStyle = StyleFromButton(b);
    iImage = b.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTONINFO info = {};
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes the message take nIndex as a position; without it the number would be
    // looked up as a command id.
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND | TBIF_STATE | TBIF_STYLE | TBIF_IMAGE;
    info.idCommand = (int)nID;
    info.fsState = StateFromStyle(nStyle);
    info.fsStyle = (BYTE)(nStyle & 0xFF);
    info.iImage = iImage;
    BOOL bSeparator = (nStyle & TBBS_SEPARATOR) != 0;
    if (bSeparator) {
        // A separator's "image" is its width.
        info.dwMask |= TBIF_SIZE;
        // A width of 12 is kept; 0 or less falls back to the standard 8.
        info.cx = (WORD)(iImage > 0 ? iImage : kSeparatorWidth);
    }
    ::SendMessage(m_hWnd, TB_SETBUTTONINFO, nIndex, (LPARAM)&info);
}

// Real buttons all count with the one width given to SetSizes. Separators must give the width the
// control uses, or the rows worked out here would not match those shown.
int CToolBar::ButtonWidth(int nIndex) const
{
    TBBUTTON b = {};
    ::SendMessage(m_hWnd, TB_GETBUTTON, nIndex, (LPARAM)&b);
    return (b.fsStyle & TBSTYLE_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth) : m_sizeButton.cx;
}

// Only measures. With borders of 4 and 4, a width of 100 leaves 92 inside, room for four buttons
// of 23. Six such buttons make two rows, and with a height of 22 and borders of 2 the size is 100
// by 48. A negative width means no limit.
CSize CToolBar::CalcRows(int nWidth, BOOL bVert, std::vector<BOOL>* pWraps) const
{
    // Rows of buttons, each as wide as fits in nWidth; a vertical bar has
    // one button per row.
    int n = (int)::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0);
    int inside = nWidth < 0 ? AFX_MRU_UNSET : nWidth - m_cxLeftBorder - m_cxRightBorder;
    int x = 0, widest = 0, rows = n > 0 ? 1 : 0;
    if (pWraps != NULL)
        pWraps->assign((size_t)std::max(n, 0), FALSE);
    for (int i = 0; i < n; ++i) {
        int w = ButtonWidth(i);
        // Needing x > 0 lets a button that is too wide stand alone in its row and keeps empty rows
        // from being made.
        BOOL bWrapBefore = x > 0 && (bVert || x + w > inside);
        // The wrap mark belongs to the last button of a row, so it goes on the one before; i is at
        // least 1 here because x > 0.
        if (bWrapBefore) {
            if (pWraps != NULL)
                (*pWraps)[i - 1] = TRUE;
            ++rows;
            x = 0;
        }
        x += w;
        // The widest row counts, not the width asked for, so the bar closes tightly around its
        // buttons.
        widest = std::max(widest, x);
    }
    return CSize(widest + m_cxLeftBorder + m_cxRightBorder,
                 rows * m_sizeButton.cy + m_cyTopBorder + m_cyBottomBorder);
}

// Measures and also changes the control: each button gets or loses its wrap mark to match the rows
// found.
CSize CToolBar::LayoutRows(int nWidth, BOOL bVert)
{
    std::vector<BOOL> wraps;
    CSize size = CalcRows(nWidth, bVert, &wraps);
    // Only the buttons whose wrap changes are touched: the others do not
    // repaint.
    for (size_t i = 0; i < wraps.size(); ++i) {
        UINT nStyle = GetButtonStyle((int)i);
        UINT nWanted = wraps[i] ? (nStyle | TBBS_WRAPPED) : (nStyle & ~TBBS_WRAPPED);
        if (nWanted != nStyle)
            SetButtonStyle((int)i, nWanted);
    }
    return size;
}

// Finds the narrowest bar no higher than nHeight, starting from a single row. Six buttons of 23 by
// 22 and a height of 48: one row is 146 wide, two rows fit down to 77, and 76 needs three rows, 70
// high, so the answer is 77. If two rows are already too high, the width of the single row is
// returned.
int CToolBar::WidthForHeight(int nHeight) const
{
    // Narrower rows are never fewer, so the search stops at the first
    // width that takes too many.
    int nWidth = CalcRows(-1, FALSE, NULL).cx;
    // One pixel inside the borders is the least width tried.
    int nNarrowest = m_cxLeftBorder + m_cxRightBorder + 1;
    for (int w = nWidth - 1; w >= nNarrowest; --w) {
        CSize size = CalcRows(w, FALSE, NULL);
        if (size.cy > nHeight)
            break;
        // Keeps the width really used, not w, so no empty strip remains on the right.
        nWidth = size.cx;
    }
    return nWidth;
}

// A fixed bar is laid out as a docked one, in one row or one column; no LM_COMMIT is passed, so
// the remembered floating width stays.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    DWORD nMode = bHorz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
    if (bStretch)
        nMode |= LM_STRETCH;
    return CalcDynamicLayout(-1, nMode);
}

// More than a query: each call with a window also sets the wrap marks for the layout asked for, so
// the last call decides how the buttons stand.
CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (m_hWnd == NULL)
        return CSize(0, 0);
    // A length across the rows is a height: the width that gives it is
    // what is remembered.
    if (!(nMode & (LM_HORZDOCK | LM_VERTDOCK)) && (nMode & LM_LENGTHY)) {
        nLength = WidthForHeight(nLength);
        // The width just found must be used below and not the remembered one.
        nMode &= ~LM_MRUWIDTH;
    }
    if (nMode & LM_COMMIT)
        m_nMRUWidth = (UINT)nLength;
    CSize size;
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        BOOL bHorz = (nMode & LM_HORZDOCK) != 0;
        // Docked bars ignore nLength: -1 gives one row, or one button per row when vertical.
        size = Stretched(LayoutRows(-1, !bHorz), (nMode & LM_STRETCH) != 0, bHorz);
    } else {
        // Floating: the remembered width, or one row when there is none.
        int width = (nMode & LM_MRUWIDTH) ? (int)m_nMRUWidth : nLength;
        // AFX_MRU_UNSET means no width has been chosen yet; passed on as -1 it lifts the limit.
        size = LayoutRows(width == AFX_MRU_UNSET ? -1 : width, FALSE);
    }
    return size;
}

LRESULT CToolBar::OnNcCalcSize(WPARAM, LPARAM lParam)
{
    // The bar's borders are outside the control's buttons.
    NCCALCSIZE_PARAMS* p = (NCCALCSIZE_PARAMS*)lParam;
    // The first rectangle lies at the start of lParam's data in both forms of this message, so
    // wParam need not be looked at.
    RECT& r = p->rgrc[0];
    r.left += m_cxLeftBorder;
    r.top += m_cyTopBorder;
    r.right -= m_cxRightBorder;
    r.bottom -= m_cyBottomBorder;
    // A window smaller than its borders gets an empty client area and not one turned inside out.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return 0;
}

LRESULT CToolBar::OnNcPaint(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    CRect window, client;
    GetWindowRect(&window);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // to 0, 0.
    window.OffsetRect(-window.left, -window.top);
    // Must match the area left by OnNcCalcSize. It is cut out of the clipping before the fill, so
    // the buttons are not painted over and do not flicker.
    client.SetRect(m_cxLeftBorder, m_cyTopBorder, window.right - m_cxRightBorder, window.bottom - m_cyBottomBorder);
    ::ExcludeClipRect(dc.m_hDC, client.left, client.top, client.right, client.bottom);
    dc.FillSolidRect(&window, ::GetSysColor(COLOR_BTNFACE));
    return 0;
}

LRESULT CToolBar::OnNcHitTestMsg(WPARAM, LPARAM lParam)
{
    // The borders are the bar's own: a press there may start a drag.
    CRect rect;
    GetWindowRect(&rect);
    // Both this point and the window rectangle are in screen coordinates.
    CPoint pt((DWORD)lParam);
    return rect.PtInRect(pt) ? HTCLIENT : Default();
}

int CToolBar::ItemFromPoint(CPoint point) const
{
    // The control gives separators and empty space as negative numbers.
    POINT pt = point;
    int nIndex = (int)::SendMessage(m_hWnd, TB_HITTEST, 0, (LPARAM)&pt);
    // Anything that is not a button comes back as -1, so callers have one value to test.
    return nIndex >= 0 && nIndex < (int)::SendMessage(m_hWnd, TB_BUTTONCOUNT, 0, 0) ? nIndex : -1;
}

LRESULT CToolBar::OnControlPaint(WPARAM, LPARAM)
{
    // The control draws its buttons itself.
    return Default();
}

void CToolBar::ShowPrompt(UINT nID)
{
    // Mouse moves come in great numbers; the owner hears only of a change.
    if (nID == m_nFlyByID)
        return;
    // Set before the message is sent, so a call with the same id made while the owner handles it
    // returns at once.
    m_nFlyByID = nID;
    CWnd* pOwner = GetOwner();
    if (pOwner != NULL)
        pOwner->SendMessage(WM_SETMESSAGESTRING, nID != 0 ? nID : AFX_IDS_IDLEMESSAGE);
}

LRESULT CToolBar::OnMouseMoveMsg(WPARAM, LPARAM lParam)
{
    // The control sees the move first and keeps its own highlighting.
    LRESULT result = Default();
    if (m_dwStyle & CBRS_FLYBY) {
        // The prompt of the button under the mouse, while it is there.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        // The casts to short above keep the sign: over the left border x can be -2, which would
        // otherwise arrive as 65534.
        int nIndex = (int)SendMessage(TB_HITTEST, 0, (LPARAM)&pt);
        UINT nID = nIndex >= 0 && nIndex < (int)SendMessage(TB_BUTTONCOUNT) ? GetItemID(nIndex) : 0;
        ShowPrompt(nID);
        // Windows drops the request once the mouse has left, so it is made again with each move.
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    return result;
}

// Without this a quick move off the bar would leave the last button's prompt standing.
LRESULT CToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    LRESULT result = Default();
    if (m_nFlyByID != 0)
        ShowPrompt(0);
    return result;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    // Asks the control for the count, which also covers buttons added to it directly.
    state.m_nIndexMax = (UINT)SendMessage(TB_BUTTONCOUNT);
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        UINT nID = GetItemID((int)state.m_nIndex);
        // Separators carry no command and are passed over.
        if (nID == 0)
            continue;
        state.m_nID = nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
    // Controls placed on the bar are not buttons of the toolbar and need their own update.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}
