// The subclass of a list header's list box: dragging selected items out of
// the list and the right button, both switched on by the host.
#include "ListHeader.h"

#include <stdlib.h>

namespace {

LRESULT PassOn(ListHeaderState* s, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(s->oldListProc, hwnd, message, wParam, lParam);
}

// The item under a point of the list box, as the list box itself answers;
// -1 where there is none (below the last item, or outside).
int ItemAt(ListHeaderState* s, HWND hwnd, LPARAM point)
{
    LRESULT hit = PassOn(s, hwnd, LB_ITEMFROMPOINT, 0, point);
    int index = LOWORD(hit);
    if (HIWORD(hit) != 0 || index >= PassOn(s, hwnd, LB_GETCOUNT, 0, 0))
        return -1;
    RECT item;
    if (PassOn(s, hwnd, LB_GETITEMRECT, index, (LPARAM)&item) == LB_ERR)
        return -1;
    POINT p = {(short)LOWORD(point), (short)HIWORD(point)};
    return PtInRect(&item, p) ? index : -1;
}

bool IsSelectedAt(ListHeaderState* s, HWND hwnd, LPARAM point)
{
    int item = ItemAt(s, hwnd, point);
    return item >= 0 && PassOn(s, hwnd, LB_GETSEL, item, 0) > 0;
}

bool ShiftOrControl(WPARAM keys)
{
    return (keys & (MK_SHIFT | MK_CONTROL)) != 0;
}

HWND Host(HWND listBox)
{
    return GetParent(GetParent(listBox));
}

LRESULT OnButtonDown(ListHeaderState* s, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (s->pass || ShiftOrControl(wParam)) {
        s->pass = false;
        return PassOn(s, hwnd, WM_LBUTTONDOWN, wParam, lParam);
    }
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    int item = ItemAt(s, hwnd, lParam);
    if (item >= 0 && PassOn(s, hwnd, LB_GETSEL, item, 0) > 0) {
        // Swallowed, so that a multiple selection stays for the drag.
        s->pressPoint = p;
        return 0;
    }
    // An unselected item is selected by the list box and may then be
    // dragged; below the last item there is nothing to drag.
    s->pass = true;
    s->pressPoint = item >= 0 ? p : POINT{0, 0};
    return PassOn(s, hwnd, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT OnMouseMove(ListHeaderState* s, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (!(wParam & MK_LBUTTON))
        return PassOn(s, hwnd, WM_MOUSEMOVE, wParam, lParam);
    if (s->pressPoint.x == 0 && s->pressPoint.y == 0)
        return 0;
    int dx = abs((short)LOWORD(lParam) - s->pressPoint.x);
    int dy = abs((short)HIWORD(lParam) - s->pressPoint.y);
    if (dx <= s->distance && dy <= s->distance)
        return 0;
    s->pressPoint = POINT{0, 0};
    s->pass = true;
    SendMessage(hwnd, WM_LBUTTONUP, wParam, lParam);   // ends the list box's own tracking
    SendMessage(Host(hwnd), s->dragMessage, wParam, lParam);
    s->pressPoint = POINT{0, 0};
    return 0;
}

LRESULT OnButtonUp(ListHeaderState* s, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    s->pressPoint = POINT{0, 0};
    if (s->pass || ShiftOrControl(wParam)) {
        s->pass = false;
        return PassOn(s, hwnd, WM_LBUTTONUP, wParam, lParam);
    }
    if (IsSelectedAt(s, hwnd, lParam)) {
        // A click without a drag selects the item as a plain click does.
        s->pass = true;
        SendMessage(hwnd, WM_LBUTTONDOWN, wParam, lParam);
        s->pass = false;
    }
    return PassOn(s, hwnd, WM_LBUTTONUP, wParam, lParam);
}

LRESULT OnRightButton(ListHeaderState* s, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND host = Host(hwnd);
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    MapWindowPoints(hwnd, host, &p, 1);
    if (s->rightButtonMode == 1) {
        LRESULT selected = PassOn(s, hwnd, LB_GETSELCOUNT, 0, 0);
        if (selected < 2 || !IsSelectedAt(s, hwnd, lParam)) {
            SendMessage(hwnd, WM_LBUTTONDOWN, wParam, lParam);
            SendMessage(hwnd, WM_LBUTTONUP, wParam, lParam);
        }
    }
    SendMessage(host, WM_RBUTTONDOWN, wParam, MAKELPARAM(p.x, p.y));
    return PassOn(s, hwnd, WM_RBUTTONDOWN, wParam, lParam);
}

}  // namespace

extern "C" LRESULT CALLBACK NewLBProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListHeaderState* s = ListHeaderOf(GetParent(hwnd));
    if (!s || !s->oldListProc)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (s->dragMessage) {
        switch (message) {
        case WM_LBUTTONDOWN:
            return OnButtonDown(s, hwnd, wParam, lParam);
        case WM_MOUSEMOVE:
            return OnMouseMove(s, hwnd, wParam, lParam);
        case WM_LBUTTONUP:
            return OnButtonUp(s, hwnd, wParam, lParam);
        default:
            break;
        }
    }
    if (message == WM_RBUTTONDOWN && s->rightButtonMode != 0)
        return OnRightButton(s, hwnd, wParam, lParam);
    return PassOn(s, hwnd, message, wParam, lParam);
}
