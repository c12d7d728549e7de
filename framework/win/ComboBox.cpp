/*
 * Copies item text into a CString and passes reflected owner-draw messages to virtual functions,
 * whose versions here do nothing.
 */
#include "Controls.h"
#include "OwnerDrawNotify.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int nLen = GetLBTextLen(nIndex);
    if (nLen == CB_ERR)
    {
        rString.Empty();
        return;
    }
    // The extra character is for the terminator, which the text length leaves out.
    GetLBText(nIndex, rString.GetBuffer(nLen + 1));
    rString.ReleaseBuffer();
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT)
{
}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    // Ranks all items as equal until a derived class overrides it.
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT)
{
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = TRUE;
    if (!AfxOwnerDrawNotify(this, message, lParam, lResult))
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}
