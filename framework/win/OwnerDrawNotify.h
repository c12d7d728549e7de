// The owner-draw messages a list or combo box hears back from its parent,
// handed to the control's own DrawItem, MeasureItem, CompareItem and
// DeleteItem. TRUE when the message was one of them.
#pragma once

#include "WinTypes.h"

template <class TControl>
BOOL AfxOwnerDrawNotify(TControl* pControl, UINT message, LPARAM lParam, LRESULT& lResult)
{
    lResult = TRUE;
    switch (message)
    {
    case WM_DRAWITEM:
        pControl->DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    case WM_MEASUREITEM:
        pControl->MeasureItem((LPMEASUREITEMSTRUCT)lParam);
        return TRUE;
    case WM_COMPAREITEM:
        lResult = pControl->CompareItem((LPCOMPAREITEMSTRUCT)lParam);
        return TRUE;
    case WM_DELETEITEM:
        pControl->DeleteItem((LPDELETEITEMSTRUCT)lParam);
        return TRUE;
    default:
        return FALSE;
    }
}
