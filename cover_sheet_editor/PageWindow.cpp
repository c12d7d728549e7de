/* The page window: layout, scrolling, painting, placing objects, the
   selection handles and mouse and keyboard edits. */
#include "EditorApp.h"
#include "DrawCoverSheet.h"
#include "EditorServices.h"
#include "PictureObjects.h"

#include <string.h>

namespace {

// A client rectangle starts at 0,0, so its right edge is the width.
int ClientWidth(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    return r.right;
}

int ClientHeight(HWND window)
{
    RECT r;
    GetClientRect(window, &r);
    return r.bottom;
}

// Shifts the kept page DC so that drawing can use display coordinates whatever the scroll
// position. It has to run after each change of scrollX or scrollY and before the next paint.
void ApplyScrollOrigin()
{
    SetViewportOrgEx(g_App.pageDC, -g_App.scrollX, -g_App.scrollY, NULL);
}

// Puts the thumb back at 0, which fits LayoutPage resetting the scroll offsets. A range of 0 hides
// the bar; a disabled range comes with a maximum of 1 so that the bar stays visible.
void SetScrollBar(HWND page, int bar, const ScrollRange& range)
{
    SetScrollRange(page, bar, 0, range.max, FALSE);
    SetScrollPos(page, bar, 0, FALSE);
    ShowScrollBar(page, bar, range.max != 0);
    if (range.max != 0)
        EnableScrollBar(page, bar, range.disabled ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle a second time removes it. focusShown
// records which of the two states is on screen.
void DrawFocus()
{
    DrawFocusRect(g_App.pageDC, &g_App.focusDisplay);
    g_App.focusShown = !g_App.focusShown;
}

void ShowFocus(const RECT& display)
{
    // The old rectangle must be erased before focusDisplay changes, or its outline would stay on
    // the page.
    if (g_App.focusShown)
        DrawFocus();
    g_App.focusDisplay = display;
    DrawFocus();
}

// Leaves focusDisplay as it is, because the end of a drag still reads the final rectangle from it.
void HideFocus()
{
    if (g_App.focusShown)
        DrawFocus();
}

RECT PageRectOfDisplay(const RECT& display)
{
    RECT page = display;
    // A RECT has the layout of two points, left-top and right-bottom, so both corners are
    // converted in one call.
    DisplayToDots((POINT*)&page, 2, &g_CoverSheet);
    return page;
}

RECT DisplayOfPageRect(const RECT& page)
{
    RECT display = page;
    DotsToDisplay((POINT*)&display, 2, &g_CoverSheet);
    return display;
}

/* Puts the edited object at its new place and shows it selected again. */
void CommitEdit(const RECT& display, const RECT& page)
{
    int kind = g_Editor.selectionKind;
    RECT* objectDisplay = ObjectDisplayRect(&g_CoverSheet, kind, g_Editor.selectionIndex);
    RECT* objectPage = ObjectPageRect(&g_CoverSheet, kind, g_Editor.selectionIndex);
    // Both lookups take the same kind and index and fail together, so one test is enough.
    if (!objectDisplay)
        return;
    g_Editor.clean = FALSE;
    // Metafiles get a margin of 2 pixels on each side when the old and new areas are repainted.
    int grow = kind == OBJECT_METAFILE ? 2 : 0;
    // The old area has to be invalidated before the rectangle is overwritten, or the object's
    // former image would stay on the page.
    InvalidateDisplayRect(*objectDisplay, grow);
    *objectDisplay = display;
    *objectPage = page;
    InvalidateDisplayRect(*objectDisplay, grow);
    SelectPageObject();
}

/* A mouse edit ends with the display rectangle; the page follows from it. */
void CommitDisplayRect(const RECT& display) { CommitEdit(display, PageRectOfDisplay(display)); }

UINT KindNameId(int kind)
{
    switch (kind) {
    case OBJECT_BITMAP:
        return IDS_KIND_BITMAP;
    case OBJECT_TEXT:
        return IDS_KIND_TEXT;
    case OBJECT_METAFILE:
        return IDS_KIND_METAFILE;
    case OBJECT_VARTEXT:
        return IDS_KIND_VARTEXT;
    default:
        return IDS_KIND_BOX;
    }
}

// Opposite handles share a window class, as they move along the same line. The order follows
// HandleRects, and handle must lie between 0 and HANDLE_COUNT - 1.
const char* HandleClassName(int handle)
{
    static const char* const names[HANDLE_COUNT] = {"moveWE", "moveWE", "moveNS", "moveNS",
                                                    "moveNWSE", "moveNWSE", "moveNESW", "moveNESW"};
    return names[handle];
}

void DestroyHandles()
{
    for (HWND& handle : g_App.handles) {
        if (!handle)
            continue;
        RECT r;
        // The place has to be read while the window still exists. It comes in screen coordinates
        // and is mapped to the page, so that the page repaints what the handle covered.
        GetWindowRect(handle, &r);
        MapWindowPoints(NULL, g_App.pageWindow, (POINT*)&r, 2);
        DestroyWindow(handle);
        // Clearing the entry makes a second call harmless and tells PlaceHandles to create the
        // window anew.
        handle = NULL;
        InvalidateRect(g_App.pageWindow, &r, TRUE);
    }
}

void PlaceHandles(const RECT& device)
{
    RECT rects[HANDLE_COUNT];
    HandleRects(&device, rects);
    for (int i = 0; i < HANDLE_COUNT; ++i) {
        RECT r = rects[i];
        // The handles are popup windows placed in screen coordinates. That lets them stick out of
        // the page window: an object at the left edge has its left handle from -7 to -1.
        MapWindowPoints(g_App.pageWindow, NULL, (POINT*)&r, 2);
        if (!g_App.handles[i]) {
            g_App.handles[i] = CreateWindowExA(WS_EX_TOOLWINDOW, HandleClassName(i), "", WS_POPUP,
                                               r.left, r.top, r.right - r.left, r.bottom - r.top,
                                               g_App.pageWindow, NULL, g_App.instance, NULL);
            // HandleWndProc reads this number back to learn which edges a drag moves.
            SetWindowLongPtrA(g_App.handles[i], GWLP_USERDATA, i);
            ShowWindow(g_App.handles[i], SW_SHOWNOACTIVATE);
        } else {
            // An existing handle is just moved, without activation, so the keyboard focus stays
            // where it is.
            SetWindowPos(g_App.handles[i], NULL, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         SWP_NOACTIVATE | SWP_NOZORDER);
        }
        InvalidateRect(g_App.handles[i], NULL, TRUE);
    }
}

// Adds a new object with its top left corner at the clicked display point and selects it. Returns
// 0 when the limit is reached or the object can't be made.
int PlaceObject(int kind, POINT display)
{
    // This must come first, because the slot used below is the one right after the last object in
    // use.
    if (!CheckObjectLimit(&g_CoverSheet, kind))
        return 0;
    SIZE size = DefaultObjectSize(kind);
    // The default size is in dots and is scaled to the display: at zoom 500 a box of 300 x 200
    // dots takes 150 x 100 pixels.
    RECT rect = {display.x, display.y, display.x + size.cx * g_CoverSheet.zoom / 1000,
                 display.y + size.cy * g_CoverSheet.zoom / 1000};
    ClampToPage(&rect, g_CoverSheet.displayWidth, g_CoverSheet.displayHeight);
    // Taken after the clamp, so that the page rectangle matches the shifted place.
    RECT page = PageRectOfDisplay(rect);
    CoverSheetDoc& doc = g_CoverSheet;
    int index = ObjectCount(&doc, kind);
    switch (kind) {
    case OBJECT_BITMAP:
        // The loader writes straight into the free slot. The count goes up after success, so a
        // failed load leaves the slot outside the range in use.
        if (!LoadBitmapObject(&page, SIZING_PROPORTIONAL, g_App.picturePath, &doc.bitmaps[index])) {
            MessageBoxById(g_App.mainWindow, IDS_BAD_BITMAP, NULL);
            return 0;
        }
        ++doc.bitmapCount;
        break;
    case OBJECT_METAFILE:
        if (!LoadMetafileObject(g_App.pageWindow, &page, SIZING_STRETCH, g_App.picturePath,
                                &doc.metafiles[index])) {
            MessageBoxById(g_App.mainWindow, IDS_BAD_METAFILE, NULL);
            return 0;
        }
        ++doc.metafileCount;
        break;
    case OBJECT_TEXT: {
        TextObject fields = TextTemplate;
        fields.pageRect = page;
        if (!InitTextObject(&fields, &doc.texts[index], EditorString(IDS_TEXT)))
            return 0;
        ++doc.textCount;
        break;
    }
    case OBJECT_VARTEXT: {
        VarTextObject v = VarTextTemplate;
        SetVarTextType(&v, g_Editor.placementVarTextType);
        // Notes are the one variable text given word wrap here.
        if (g_Editor.placementVarTextType == VTT_NOTES)
            v.flags |= CTF_WORDWRAP;
        v.pageRect = page;
        CopyVarTextObject(&v, &doc.varTexts[index]);
        ++doc.varTextCount;
        break;
    }
    case OBJECT_BOX: {
        BoxObject box = {};
        box.pageRect = page;
        box.lineWidth = 4;
        box.corners = 1;
        doc.boxes[index] = box;
        ++doc.boxCount;
        break;
    }
    default:
        return 0;
    }
    // The display rectangle is derived again from the page rectangle, so that it agrees with the
    // dots stored in the object and not with the unrounded click.
    RECT* objectDisplay = ObjectDisplayRect(&doc, kind, index);
    *objectDisplay = DisplayOfPageRect(page);
    g_Editor.selectionKind = kind;
    g_Editor.selectionIndex = index;
    SelectPageObject();
    InvalidateDisplayRect(*objectDisplay, 2);
    return 1;
}

void LeftButtonDown(HWND page, LPARAM lParam)
{
    // The casts to short keep the sign, as coordinates can be negative while the mouse is
    // captured.
    POINT device = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    POINT display = DeviceToDisplay(device);
    if (g_Editor.placementMode) {
        int kind = g_Editor.placementMode;
        // The mode is cleared before placing, so one click uses it up even if the object can't be
        // made.
        g_Editor.placementMode = 0;
        g_Editor.clean = FALSE;
        RECT client;
        GetClientRect(page, &client);
        if (PtInRect(&client, device))
            PlaceObject(kind, display);
        return;
    }
    int index;
    int kind = HitTestObjects(&g_CoverSheet, display, &index);
    if (kind == OBJECT_NONE) {
        DeselectPageObject(0);
        return;
    }
    // A first click selects an object; a click on the one already selected starts a move. The hit
    // test has just found this index, so the display rectangle below exists.
    if (g_Editor.selected && kind == g_Editor.selectionKind && index == g_Editor.selectionIndex) {
        // The handles are separate windows that would stay behind at the old place during the
        // move.
        DestroyHandles();
        g_App.drag = DRAG_MOVE;
        g_App.dragStart = device;
        g_App.dragOrigin = *ObjectDisplayRect(&g_CoverSheet, kind, index);
        SetCursor(LoadCursorA(g_App.instance, "MOVE"));
        // With the capture, moves and the button release still arrive when the mouse leaves the
        // page window.
        SetCapture(page);
        ShowFocus(g_App.dragOrigin);
        return;
    }
    g_Editor.selectionKind = kind;
    g_Editor.selectionIndex = index;
    SelectPageObject();
}

void TrackMoveObject(LPARAM lParam)
{
    POINT device = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    const RECT& origin = g_App.dragOrigin;
    int width = origin.right - origin.left, height = origin.bottom - origin.top;
    RECT moved;
    // The place is worked out from the start of the drag and the whole travel, so no error builds
    // up between moves. An object at 50 grabbed at 100 stands at 80 when the mouse is at 130.
    moved.left = TrackMoveOffset(origin.left, device.x - g_App.dragStart.x, width, g_CoverSheet.displayWidth);
    moved.top = TrackMoveOffset(origin.top, device.y - g_App.dragStart.y, height, g_CoverSheet.displayHeight);
    moved.right = moved.left + width;
    moved.bottom = moved.top + height;
    ShowFocus(moved);
    ShowPositionStatus(1);
}

void EndDrag()
{
    // The focus rectangle has to go before the commit repaints the page, because Paint draws it
    // again while focusShown is set.
    HideFocus();
    ReleaseCapture();
    g_App.drag = DRAG_NONE;
    CommitDisplayRect(g_App.focusDisplay);
}

void ScrollPage(HWND page, int bar, WPARAM wParam)
{
    // Handles are popup windows that ScrollWindow doesn't carry along, so the selection is
    // dropped. The status texts stay.
    DeselectPageObject(1);
    int* position = bar == SB_VERT ? &g_App.scrollY : &g_App.scrollX;
    int minimum, maximum;
    GetScrollRange(page, bar, &minimum, &maximum);
    int pageStep = bar == SB_VERT ? ClientHeight(page) : ClientWidth(page);
    int target = *position;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        target -= 5;
        break;
    case SB_LINEDOWN:
        target += 5;
        break;
    case SB_PAGEUP:
        target -= pageStep;
        break;
    case SB_PAGEDOWN:
        target += pageStep;
        break;
    // Thumb tracking messages fall to the default case, so the page jumps when the thumb is
    // released and does not follow it.
    case SB_THUMBPOSITION:
        target = (short)HIWORD(wParam);
        break;
    default:
        return;
    }
    if (target > maximum)
        target = maximum;
    if (target < 0)
        target = 0;
    // Old minus new is the distance the picture moves: going from 100 to 105 gives -5, which
    // shifts it up or left by 5.
    int delta = *position - target;
    if (delta == 0)
        return;
    *position = target;
    if (bar == SB_VERT)
        ScrollWindow(page, 0, delta, NULL, NULL);
    else
        ScrollWindow(page, delta, 0, NULL, NULL);
    SetScrollPos(page, bar, target, TRUE);
    // The new origin must be set before UpdateWindow, which paints the uncovered strip at once.
    ApplyScrollOrigin();
    UpdateWindow(page);
}

void Paint(HWND page)
{
    PAINTSTRUCT ps;
    BeginPaint(page, &ps);
    RECT clip = ps.rcPaint;
    // The paint rectangle is in client coordinates and the document is drawn in display
    // coordinates, so the scroll offset is added.
    OffsetRect(&clip, g_App.scrollX, g_App.scrollY);
    DrawCoverSheet(1, g_App.pageDC, &clip, &g_CoverSheet, NULL);
    if (g_App.focusShown)
        DrawFocusRect(g_App.pageDC, &g_App.focusDisplay);
    EndPaint(page, &ps);
}

void EraseBackground(HWND page, HDC dc)
{
    POINT origin;
    // The DC may carry the scroll offset. With an origin of -100, filling the client rectangle
    // would miss its last 100 rows, so the origin is set to 0 for the fill and restored after it.
    SetViewportOrgEx(dc, 0, 0, &origin);
    RECT client;
    GetClientRect(page, &client);
    FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetViewportOrgEx(dc, origin.x, origin.y, NULL);
}

} // namespace

POINT DeviceToDisplay(POINT device)
{
    POINT p = {device.x + g_App.scrollX, device.y + g_App.scrollY};
    return p;
}

RECT DisplayToDevice(const RECT& display)
{
    RECT r = display;
    OffsetRect(&r, -g_App.scrollX, -g_App.scrollY);
    return r;
}

void InvalidateDisplayRect(const RECT& display, int grow)
{
    if (!g_App.pageWindow)
        return;
    RECT r = DisplayToDevice(display);
    // The margin is added after the conversion and counts in screen pixels at any zoom.
    InflateRect(&r, grow, grow);
    InvalidateRect(g_App.pageWindow, &r, TRUE);
}

// Fits the page to the main window's current size and view mode, then rebuilds what depends on the
// scale: scroll bars, scroll origin and display rectangles. It does nothing until the page DC and
// the bar exist.
void LayoutPage(HWND mainWindow, int reset)
{
    if (!g_App.pageDC || !g_App.bar)
        return;
    int ppi = GetDeviceCaps(g_App.pageDC, LOGPIXELSX);
    if (!g_App.bar->statusWindow)
        g_App.bar->statusWindow = CreateStatusWindow(mainWindow);
    RECT client;
    NdvLayoutBars(mainWindow, g_App.bar, 0, 1, &client, 0);
    int W = client.right, H = client.bottom - client.top;
    SetMapMode(g_App.pageDC, MM_TEXT);
    SetCoverSheetPageSize(&g_CoverSheet, g_CoverSheet.pageMenuId);
    g_CoverSheet.fontScale = FontScale(PAGE_WIDTH_DOTS, ppi);
    PageLayout layout = ComputePageLayout(g_App.viewMode, g_CoverSheet.pageHeight, client.top, W, H,
                                          GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    // The document has to hold the new zoom and display size before RecomputeDisplayRects works on
    // it.
    g_CoverSheet.zoom = layout.zoom;
    g_CoverSheet.displayWidth = layout.displayWidth;
    g_CoverSheet.displayHeight = layout.displayHeight;
    SetScrollBar(g_App.pageWindow, SB_HORZ, layout.horizontal);
    SetScrollBar(g_App.pageWindow, SB_VERT, layout.vertical);
    g_App.scrollX = g_App.scrollY = 0;
    ApplyScrollOrigin();
    RecomputeDisplayRects(&g_CoverSheet);
    const RECT& w = layout.window;
    // A change of size sends WM_SIZE to the page window, which drops the selection there; handles
    // placed for the old scale don't survive.
    MoveWindow(g_App.pageWindow, w.left, w.top, w.right - w.left, w.bottom - w.top, TRUE);
    InvalidateRect(g_App.pageWindow, NULL, TRUE);
}

// Shows the object named by selectionKind and selectionIndex as selected, so the caller sets both
// first. If they name no object, nothing changes.
void SelectPageObject(void)
{
    int kind = g_Editor.selectionKind;
    RECT* display = ObjectDisplayRect(&g_CoverSheet, kind, g_Editor.selectionIndex);
    if (!display)
        return;
    if (kind == OBJECT_BITMAP)
        InvalidateDisplayRect(*display, 0);
    g_Editor.selected = TRUE;
    strcpy(g_App.statusTexts[0], " ");
    lstrcatA(g_App.statusTexts[0], EditorString(KindNameId(kind)));
    ShowPositionStatus(0);
    ShowSizeStatus(0);
    g_App.selectionDevice = DisplayToDevice(*display);
    // Handles are placed from the device rectangle, which includes the scroll offset.
    PlaceHandles(g_App.selectionDevice);
    // Keys are handled by the main window; PageWndProc forwards to it those that reach the page.
    SetFocus(g_App.mainWindow);
    if (g_App.bar && g_App.bar->statusWindow)
        InvalidateRect(g_App.bar->statusWindow, NULL, TRUE);
    UpdateWindow(g_App.pageWindow);
    g_App.dragOrigin = *display;
}

// Removes the handles and the selected flag but leaves selectionKind and selectionIndex as they
// were.
void DeselectPageObject(int keepStatus)
{
    if (!g_App.pageWindow)
        return;
    DestroyHandles();
    g_Editor.selected = FALSE;
    if (!keepStatus) {
        SetStatusTexts("", "", "");
    }
}

void BeginKeyboardEdit(int resize)
{
    RECT* page = ObjectPageRect(&g_CoverSheet, g_Editor.selectionKind, g_Editor.selectionIndex);
    if (!page)
        return;
    g_App.drag = resize ? DRAG_KEY_RESIZE : DRAG_KEY_MOVE;
    // The edit runs on a copy in dots. The object stays unchanged until CommitKeyboardEdit.
    g_App.keyPageRect = *page;
    ShowFocus(DisplayOfPageRect(*page));
}

void KeyboardStep(int key)
{
    RECT& r = g_App.keyPageRect;
    if (g_App.drag == DRAG_KEY_MOVE) {
        KeyboardMoveStep(&r, key, g_CoverSheet.pageWidth, g_CoverSheet.pageHeight);
    } else if (g_App.drag == DRAG_KEY_RESIZE) {
        // The size limit applies to what is shown, so the display size of the focus rectangle is
        // passed along with the dot rectangle.
        RECT focus = g_App.focusDisplay;
        KeyboardResizeStep(&r, key, g_CoverSheet.pageWidth, g_CoverSheet.pageHeight,
                           focus.right - focus.left, focus.bottom - focus.top);
    } else {
        return;
    }
    // Steps add up in dots, so none is lost to rounding: at zoom 500 a step is half a pixel, and
    // the outline may take two steps to move.
    ShowFocus(DisplayOfPageRect(r));
    if (g_App.drag == DRAG_KEY_MOVE)
        ShowPositionStatus(1);
    else
        ShowSizeStatus(1);
}

// Stores the stepped page rectangle itself. Deriving it from the display would round it to whole
// pixels.
void CommitKeyboardEdit(int wasMove)
{
    HideFocus();
    g_App.drag = DRAG_NONE;
    /* A keyboard edit ends with the page rectangle; the display follows from it. */
    CommitEdit(DisplayOfPageRect(g_App.keyPageRect), g_App.keyPageRect);
}

LRESULT CALLBACK PageWndProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(page);
        return 0;
    case WM_ERASEBKGND:
        EraseBackground(page, (HDC)wParam);
        return 1;
    case WM_LBUTTONDOWN:
        LeftButtonDown(page, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // The capture test ignores moves once another window has taken the mouse over.
        if (g_App.drag == DRAG_MOVE && GetCapture() == page)
            TrackMoveObject(lParam);
        return 0;
    case WM_LBUTTONUP:
        if (g_App.drag == DRAG_MOVE)
            EndDrag();
        return 0;
    case WM_LBUTTONDBLCLK:
        // The first click of the pair has already selected the object under the mouse, or cleared
        // the selection on an empty spot.
        if (g_Editor.selected) {
            OpenObjectOptions(g_Editor.selectionKind);
            SetFocus(g_App.mainWindow);
        }
        return 0;
    case WM_RBUTTONUP:
        // Switches between the whole page and the remembered view mode. The command is posted, so
        // this message is finished before the layout changes.
        PostMessageA(g_App.mainWindow, WM_COMMAND,
                     g_App.viewMode == IDM_VIEWMODE_FIT_WINDOW ? g_App.rememberedViewMode
                                                                : IDM_VIEWMODE_FIT_WINDOW, 0);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && g_Editor.placementMode) {
            SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_CROSS));
            // Returning TRUE stops further handling, which would otherwise set the cursor of the
            // window class over the cross.
            return TRUE;
        }
        break;
    case WM_SIZE:
        DeselectPageObject(0);
        return 0;
    case WM_VSCROLL:
        ScrollPage(page, SB_VERT, wParam);
        return 0;
    case WM_HSCROLL:
        ScrollPage(page, SB_HORZ, wParam);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        return SendMessageA(g_App.mainWindow, message, wParam, lParam);
    case WM_DROPFILES:
        return SendMessageA(g_App.mainWindow, message, wParam, lParam);
    }
    return DefWindowProcA(page, message, wParam, lParam);
}

// Drags one handle: the press shows the outline, moves reshape it and the release commits it. The
// object itself changes at the release.
LRESULT CALLBACK HandleWndProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        // A handle is 6 pixels wide, so the mouse leaves it almost at once; the capture keeps the
        // moves coming here.
        SetCapture(handle);
        SetFocus(g_App.mainWindow);
        g_App.drag = DRAG_HANDLE;
        g_App.dragHandle = (int)GetWindowLongPtrA(handle, GWLP_USERDATA);
        RECT* display = ObjectDisplayRect(&g_CoverSheet, g_Editor.selectionKind, g_Editor.selectionIndex);
        if (display)
            ShowFocus(*display);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (g_App.drag == DRAG_HANDLE && GetCapture() == handle) {
            POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            // The point is relative to the small handle window and has to be mapped to the page
            // window, the system TrackHandleEdges works in.
            MapWindowPoints(handle, g_App.pageWindow, &p, 1);
            // Its limits are those of the visible client area, so the outline is converted to
            // device coordinates for the call and shifted back by the scroll offset afterwards.
            RECT focus = DisplayToDevice(g_App.focusDisplay);
            TrackHandleEdges(&focus, g_App.dragHandle, p, ClientWidth(g_App.pageWindow),
                             ClientHeight(g_App.pageWindow));
            OffsetRect(&focus, g_App.scrollX, g_App.scrollY);
            ShowFocus(focus);
            ShowSizeStatus(1);
        }
        return 0;
    case WM_LBUTTONUP:
        if (g_App.drag == DRAG_HANDLE) {
            /* The handle goes away in the commit; take the capture off it first. */
            HideFocus();
            ReleaseCapture();
            g_App.drag = DRAG_NONE;
            CommitDisplayRect(g_App.focusDisplay);
        }
        return 0;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}
