/*
 * Holds a range and a position and paints them as a two-coloured bar. SetRange and SetPos store
 * clamped values even before a window is attached, so a later paint shows them. OnPaint takes its
 * text and split point from the shared progress arithmetic.
 */
#include "ProgressBar.h"

#include "ProgressCounts.h"

namespace
{
const COLORREF kFilledBack = RGB(96, 0, 96);
const COLORREF kFilledText = RGB(255, 255, 255);
const COLORREF kEmptyBack = RGB(255, 255, 255);
const COLORREF kEmptyText = RGB(0, 0, 0);
}

BEGIN_MESSAGE_MAP(CProgressBar, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CProgressBar::SetRange(int a, int b, BOOL bUpdateNow)
{
    m_nMin = a < b ? a : b;
    m_nMax = a < b ? b : a;
    // The old position may lie outside the new range; clamping keeps the filled width between 0
    // and the inner width.
    m_nPos = Clamped(m_nPos);
    if (m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    if (bUpdateNow)
        UpdateWindow();
}

void CProgressBar::SetPos(int nPos, BOOL bPaintNow)
{
    int nNew = Clamped(nPos);
    BOOL bChanged = nNew != m_nPos;
    m_nPos = nNew;
    if (m_hWnd == nullptr)
        return;
    // An unchanged position causes no repaint, which avoids flicker when updates come often.
    if (bChanged)
        Invalidate(TRUE);
    if (bPaintNow)
        UpdateWindow();
}

CString CProgressBar::GetText()
{
    return ProgressPercentText(m_nMin, m_nMax, m_nPos);
}

void CProgressBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CBrush frame(::GetSysColor(COLOR_WINDOWFRAME));
    dc.FrameRect(&rc, &frame);
    rc.DeflateRect(1, 1);

    CString text = GetText();
    CWnd* pParent = GetParent();
    CFont* pOldFont = pParent != nullptr ? dc.SelectObject(pParent->GetFont()) : nullptr;
    CSize extent = dc.GetTextExtent(text);
    int x = (rc.Width() - extent.cx) / 2;
    int y = (rc.Height() - extent.cy) / 2 + 1;
    // The same text is drawn twice at one origin, each time clipped to its own side of this split,
    // so a digit crossing it shows both colours.
    int nSplit = rc.left + ProgressFilledWidth(m_nMin, m_nMax, m_nPos, rc.Width());

    CRect filled(rc.left, rc.top, nSplit, rc.bottom);
    dc.SetBkColor(kFilledBack);
    dc.SetTextColor(kFilledText);
    dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &filled, text, text.GetLength(), nullptr);
    CRect empty(nSplit, rc.top, rc.right, rc.bottom);
    dc.SetBkColor(kEmptyBack);
    dc.SetTextColor(kEmptyText);
    dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &empty, text, text.GetLength(), nullptr);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}
