/*
 * Keeps a record of id, style, width and text for each pane and passes it on to the system's
 * status bar control. SetIndicators builds the records from a list of ids; later changes go into
 * the record first and then through UpdateParts for the widths or ShowPaneText for the text.
 * Window text messages are redirected to the pane with the separator's id, so setting the bar's
 * text changes that pane. OnUpdateCmdUI runs a command update for each pane, which comes back
 * through CStatusCmdUI to SetPaneStyle and SetPaneText. The window must exist before
 * SetIndicators, which asks it for the font to measure with.
 */
#include "ControlBars.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_PAINT, OnControlPaint)
    ON_MESSAGE(WM_ERASEBKGND, OnControlPaint)
END_MESSAGE_MAP()

namespace {

// The update of one pane.
class CStatusCmdUI : public CCmdUI {
public:
    // m_pOther must be the bar and m_nIndex the pane, as OnUpdateCmdUI sets them. SetPaneStyle
    // returns early on an unchanged style, so repeated updates do not redraw.
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        CStatusBar* pBar = (CStatusBar*)m_pOther;
        UINT nStyle = pBar->GetPaneStyle(m_nIndex) & ~SBPS_DISABLED;
        if (!bOn)
            nStyle |= SBPS_DISABLED;
        pBar->SetPaneStyle(m_nIndex, nStyle);
    }
    void SetCheck(int nCheck) override
    {
        // Any value but 0 counts as checked; a pane shows this by standing out.
        CStatusBar* pBar = (CStatusBar*)m_pOther;
        UINT nStyle = pBar->GetPaneStyle(m_nIndex) & ~SBPS_POPOUT;
        if (nCheck != 0)
            nStyle |= SBPS_POPOUT;
        pBar->SetPaneStyle(m_nIndex, nStyle);
    }
    void SetText(LPCTSTR lpszText) override { ((CStatusBar*)m_pOther)->SetPaneText(m_nIndex, lpszText); }
};

}

CStatusBar::CStatusBar() : m_cyHeight(0)
{
    m_cxLeftBorder = m_cxRightBorder = 0;
    m_cyTopBorder = 2;
    m_cyBottomBorder = 0;
}

CStatusBar::~CStatusBar()
{
    // The window goes first, because its text messages read the panes that are freed next.
    DestroyWindow();
    FreePanes();
}

// The panes are made by placement new in raw memory, so their destructors must be called by hand
// before the memory goes; otherwise their strings would leak.
void CStatusBar::FreePanes()
{
    for (int i = 0; i < m_nCount; ++i)
        Pane(i)->~AFX_STATUSPANE();
    AllocElements(0, sizeof(AFX_STATUSPANE));
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!CreateBarWindow(STATUSCLASSNAME, pParentWnd, dwStyle, nID,
                         WS_CHILD | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER))
        return FALSE;
    // Measures the font at once: CalcFixedLayout returns m_cyHeight, which is 0 until this has
    // run.
    OnSetFont((WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    FreePanes();
    if (!AllocElements(nIDCount, sizeof(AFX_STATUSPANE)))
        return FALSE;
    CClientDC dc(NULL);
    // The widths must be measured in the control's own font, or texts would not fit their panes.
    HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, (HFONT)SendMessage(WM_GETFONT));
    BOOL bResult = TRUE, bStretchSet = FALSE;
    for (int i = 0; i < nIDCount; ++i) {
        AFX_STATUSPANE* pPane = new (Pane(i)) AFX_STATUSPANE();
        pPane->nID = lpIDArray != NULL ? lpIDArray[i] : 0;
        pPane->nStyle = SBPS_NORMAL;
        // A separator has no text to measure and gets a quarter of the screen's width, 480 on a
        // screen of 1920. Only the first one stretches and loses its border.
        if (pPane->nID == ID_SEPARATOR) {
            pPane->cxText = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (!bStretchSet) {
                pPane->nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
                bStretchSet = TRUE;
            }
            continue;
        }
        CString text = AfxExtString(pPane->nID);
        if (text.IsEmpty() && !AfxLoadString(pPane->nID, text)) {
            // A missing string makes the result FALSE, but the loop goes on, since FreePanes will
            // destroy every pane and so each must have been constructed.
            bResult = FALSE;
            continue;
        }
        SIZE extent = {};
        ::GetTextExtentPoint32(dc.m_hDC, text, text.GetLength(), &extent);
        pPane->cxText = extent.cx;
        pPane->strText = text;
    }
    ::SelectObject(dc.m_hDC, hOldFont);
    // The parts have to exist in the control before a text can be put into them.
    UpdateParts();
    for (int i = 0; i < nIDCount; ++i)
        ShowPaneText(i);
    return bResult;
}

void CStatusBar::UpdateParts()
{
    if (m_hWnd == NULL || m_nCount == 0)
        return;
    // Right edges of the panes; the stretching pane takes what is spare.
    CRect client;
    GetClientRect(&client);
    const int frame = 6;    // a pane's border and gap
    int total = 0;
    for (int i = 0; i < m_nCount; ++i)
        total += Pane(i)->cxText + frame;
    // Example: text widths 480 (stretching), 30 and 40 need 486 + 36 + 46 = 568. In a client width
    // of 600, 32 are spare, and the edges are 518, 554 and -1.
    int spare = std::max(0, (int)client.Width() - total);
    std::vector<int> edges((size_t)m_nCount);
    int x = 0;
    for (int i = 0; i < m_nCount; ++i) {
        x += Pane(i)->cxText + frame;
        if ((Pane(i)->nStyle & SBPS_STRETCH) && spare > 0) {
            x += spare;
            // The first stretching pane takes all of it; further ones keep their own width.
            spare = 0;
        }
        edges[i] = x;
    }
    // For the control, -1 means up to the right end of the bar.
    edges[m_nCount - 1] = -1;
    SendMessage(SB_SETPARTS, m_nCount, (LPARAM)edges.data());
}

// The text of a disabled pane stays in its record, so enabling the pane brings it back. The border
// bits of the style go to the control unchanged, combined with the index.
void CStatusBar::ShowPaneText(int nIndex)
{
    AFX_STATUSPANE* pPane = Pane(nIndex);
    // A disabled pane shows nothing; its frame stays.
    LPCTSTR lpsz = (pPane->nStyle & SBPS_DISABLED) ? _T("") : (LPCTSTR)pPane->strText;
    SendMessage(SB_SETTEXT, nIndex | (pPane->nStyle & (SBT_NOBORDERS | SBT_POPOUT)), (LPARAM)lpsz);
}

// Returns the first pane with this id when several share it, and -1 when there is none.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < m_nCount; ++i) {
        if (Pane(i)->nID == nIDFind)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return Pane(nIndex)->nID;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SendMessage(m_hWnd, SB_GETRECT, nIndex, (LPARAM)lpRect);
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return Pane(nIndex)->strText;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    AFX_STATUSPANE* pPane = Pane(nIndex);
    CString text = lpszNewText != NULL ? lpszNewText : _T("");
    // The same text again costs no painting.
    if (pPane->strText == text)
        return TRUE;
    pPane->strText = text;
    if (bUpdate)
        ShowPaneText(nIndex);
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    nID = Pane(nIndex)->nID;
    nStyle = Pane(nIndex)->nStyle;
    cxWidth = Pane(nIndex)->cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    AFX_STATUSPANE* pPane = Pane(nIndex);
    pPane->nID = nID;
    BOOL bWidth = pPane->cxText != cxWidth;
    // Stored before SetPaneStyle, which may call UpdateParts itself and must then find the new
    // width.
    pPane->cxText = cxWidth;
    SetPaneStyle(nIndex, nStyle);
    if (bWidth)
        UpdateParts();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return Pane(nIndex)->nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    AFX_STATUSPANE* pPane = Pane(nIndex);
    if (pPane->nStyle == nStyle)
        return;
    // The XOR leaves the stretch bit only when it changes, and only then do the edges move.
    BOOL bStretch = (pPane->nStyle ^ nStyle) & SBPS_STRETCH;
    pPane->nStyle = nStyle;
    if (bStretch)
        UpdateParts();
    ShowPaneText(nIndex);
}

// Only the height is the bar's own; OnSetFont has worked it out.
CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    return CSize(AFX_MRU_UNSET, m_cyHeight);
}

void CStatusBar::OnSize(UINT, int, int)
{
    Default();
    // The edges are absolute positions, so the spare width has to be shared out again for each new
    // size.
    UpdateParts();
}

LRESULT CStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = Default();
    // The height follows the font: its text height, the pane frames and
    // the bar's border.
    CClientDC dc(NULL);
    HFONT hFont = (HFONT)wParam;
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hFont != NULL ? (HGDIOBJ)hFont : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm = {};
    ::GetTextMetrics(dc.m_hDC, &tm);
    ::SelectObject(dc.m_hDC, hOld);
    // With a text height of 13 and a system border of 1 this gives 13 + 2 + 6 + 2 + 0 = 23. It is
    // only stored here and takes effect at the next layout.
    m_cyHeight = tm.tmHeight + 2 * ::GetSystemMetrics(SM_CYBORDER) + 6 + m_cyTopBorder + m_cyBottomBorder;
    (void)lParam;
    return result;
}

LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The frame's message line is the pane with the separator's id.
    int nIndex = CommandToIndex(ID_SEPARATOR);
    // Without such a pane there is nowhere to put the text.
    if (nIndex < 0)
        return -1;
    SetPaneText(nIndex, (LPCTSTR)lParam);
    return TRUE;
}

LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    CString text = nIndex >= 0 ? GetPaneText(nIndex) : CString();
    if (wParam == 0)
        return 0;
    // wParam counts the closing null: a buffer of 10 takes 9 characters of a longer text, and
    // lstrcpyn is given 10 to add the null. A size of 0 has returned above, before the buffer is
    // touched.
    int n = std::min((int)wParam - 1, text.GetLength());
    lstrcpyn((LPTSTR)lParam, text, n + 1);
    return n;
}

LRESULT CStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    int nIndex = CommandToIndex(ID_SEPARATOR);
    return nIndex >= 0 ? GetPaneText(nIndex).GetLength() : 0;
}

// Hands painting and erasing to the control, which draws the panes.
LRESULT CStatusBar::OnControlPaint(WPARAM, LPARAM)
{
    return Default();
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // Lives for one pass over the panes; the overrides above find their pane through m_nIndex.
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = (UINT)m_nCount;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        // The frame answers for the lock keys' panes.
        state.m_nID = Pane(state.m_nIndex)->nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
