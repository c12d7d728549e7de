/*
 * Adds safe text reading to the list box and turns the notifications its parent receives into
 * virtual calls on the control itself.
 */
#include "Controls.h"
#include "OwnerDrawNotify.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

void CListBox::GetText(int nIndex, CString& rString) const
{
    // Asking for the length first sizes the buffer, and a bad index ends as an empty string.
    int nLen = GetTextLen(nIndex);
    if (nLen == LB_ERR)
    {
        rString.Empty();
        return;
    }
    // The extra character is for the terminator: a text of 5 needs 6.
    GetText(nIndex, rString.GetBuffer(nLen + 1));
    rString.ReleaseBuffer();
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD dw = (DWORD)::SendMessage(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // The high word is nonzero when pt, in client coordinates, lies outside the client area. The
    // low word is then the nearest item.
    bOutside = HIWORD(dw) != 0;
    return LOWORD(dw);
}

// The base versions draw and measure nothing: owner-drawn lists override them.
void CListBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CListBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Zero means equal, so a sorted owner-drawn list gets no order without an override.
    return 0;
}

void CListBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

int CListBox::VKeyToItem(UINT, UINT)
{
    return -1;  // the list box's own handling
}

int CListBox::CharToItem(UINT, UINT)
{
    return -1;
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = TRUE;
    if (message == WM_VKEYTOITEM)
        lResult = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
    else if (message == WM_CHARTOITEM)
        lResult = CharToItem(LOWORD(wParam), HIWORD(wParam));
    else if (!AfxOwnerDrawNotify(this, message, lParam, lResult))
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}
