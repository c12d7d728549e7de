/*
 * Moves a file dialog over its owner when it is shown: the hook leads to the dialog, and one
 * helper works out the position on each axis. Size, order and activation stay as they are, and a
 * list change does nothing.
 */
#define DVDIAL32_BUILD
#include "dvdial32.h"

static HWND FileDialogOf(HWND hook)
{
    if (GetWindowLongA(hook, GWL_STYLE) & WS_CHILD)
        return GetParent(hook);
    return hook;
}

/* A length of 300 over an owner from 100 to 700 gives 100 + (600 - 300) / 2 = 250. */
static int Centred(int length, int areaStart, int areaLength, int low, int high)
{
    int at = areaStart + (areaLength - length) / 2;
    if (at + length > high)
        at = high - length;
    /* The low edge is checked last, so a dialog larger than the work area keeps its top left
       corner on it. */
    return at < low ? low : at;
}

void WINAPI dvDialogShown(HWND hook)
{
    HWND dialog = FileDialogOf(hook);
    HWND owner;
    RECT box, area, work;

    if (dialog == NULL || !GetWindowRect(dialog, &box))
        return;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    owner = GetWindow(dialog, GW_OWNER);
    if (owner == NULL || !GetWindowRect(owner, &area))
        area = work;
    SetWindowPos(dialog, NULL,
                 Centred(box.right - box.left, area.left, area.right - area.left, work.left, work.right),
                 Centred(box.bottom - box.top, area.top, area.bottom - area.top, work.top, work.bottom),
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WINAPI dvDialogListChanged(HWND hook)
{
    (void)hook;
}
