/* The status line under the page: kind, position and size of the
   selection in three sunken fields. */
#include "EditorApp.h"
#include "EditorServices.h"

#include <string.h>

namespace {

// Measures in the font currently selected into dc, so the status font must be selected first.
int TextWidth(HDC dc, const char* text)
{
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return size.cx;
}

// The fields lie side by side from the left edge: with widths 80, 100 and 90, field 1 spans 80 to
// 180 and field 2 spans 180 to 270.
RECT FieldRect(int field)
{
    RECT r = {0, 0, 0, g_App.statusFieldHeight};
    for (int i = 0; i < field; ++i)
        r.left += g_App.statusFieldWidths[i];
    r.right = r.left + g_App.statusFieldWidths[field];
    return r;
}

void RepaintField(int field)
{
    if (!g_App.bar || !g_App.bar->statusWindow)
        return;
    RECT r = FieldRect(field);
    InvalidateRect(g_App.bar->statusWindow, &r, TRUE);
    // Paints at once instead of waiting for the message queue to run dry, so the readings keep up
    // with a drag.
    UpdateWindow(g_App.bar->statusWindow);
}

/* The rectangle being dragged in dots, or the selected object's. */
bool StatusRect(int live, RECT* out)
{
    if (live) {
        *out = g_App.focusDisplay;
        // Converts the copy in place, treating the rectangle as two points; focusDisplay itself
        // stays in display units.
        DisplayToDots((POINT*)out, 2, &g_CoverSheet);
        // A keyboard move or resize keeps its own page rectangle, which replaces the converted
        // one.
        if (g_App.drag == DRAG_KEY_MOVE || g_App.drag == DRAG_KEY_RESIZE)
            *out = g_App.keyPageRect;
        return true;
    }
    RECT* page = ObjectPageRect(&g_CoverSheet, g_Editor.selectionKind, g_Editor.selectionIndex);
    if (!page)
        return false;
    *out = *page;
    return true;
}

void Paint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    // Even with nothing to draw, BeginPaint and EndPaint must run, or the window would stay
    // invalid and WM_PAINT would keep coming.
    if (client.right > 0) {
        HGDIOBJ oldFont = SelectObject(dc, g_App.statusFont);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        for (int field = 0; field < 3; ++field) {
            RECT r = FieldRect(field);
            RECT frame = r;
            InflateRect(&frame, -2, -2);
            Draw3DInset(dc, &frame);
            RECT text = r;
            InflateRect(&text, -3, 0);
            DrawTextA(dc, g_App.statusTexts[field], -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(window, &ps);
}

} // namespace

// LineTo leaves out its end point and the next line starts there. So the top right corner gets the
// highlight pen, and the last line stops short of the bottom left pixel, which the shadow pen has
// already drawn.
void Draw3DInset(HDC dc, const RECT* r)
{
    HGDIOBJ old = SelectObject(dc, g_App.shadowPen ? g_App.shadowPen : GetStockObject(BLACK_PEN));
    MoveToEx(dc, r->left, r->bottom - 1, NULL);
    LineTo(dc, r->left, r->top);
    LineTo(dc, r->right - 1, r->top);
    SelectObject(dc, g_App.highlightPen ? g_App.highlightPen : GetStockObject(WHITE_PEN));
    LineTo(dc, r->right - 1, r->bottom - 1);
    LineTo(dc, r->left, r->bottom - 1);
    SelectObject(dc, old);
}

void CreateStatusFont(void)
{
    HDC dc = g_App.pageDC;
    int ppiY = GetDeviceCaps(dc, LOGPIXELSY);
    // At 96 pixels per inch this asks for a height of 11; the minus sign makes it the character
    // height without internal leading.
    g_App.statusFont = CreateFontA(-(int)(ppiY * 0.11111111 + 0.5), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, 0, 0, "Helv");
    HGDIOBJ old = SelectObject(dc, g_App.statusFont);
    SIZE s = {};
    GetTextExtentPoint32A(dc, "s", 1, &s);
    int u = s.cy > 13 ? s.cy : 13;
    // A text height of 13 or less gives 13 * 3 / 2 = 19.
    g_App.statusFieldHeight = u * 3 / 2;
    int widest = 0;
    // The string numbers from IDS_KIND_BITMAP to IDS_KIND_BOX must stay consecutive, since the
    // loop walks them to find the widest kind name.
    for (UINT id = IDS_KIND_BITMAP; id <= IDS_KIND_BOX; ++id) {
        int w = TextWidth(dc, EditorString(id));
        if (w > widest)
            widest = w;
    }
    g_App.statusFieldWidths[0] = TextWidth(dc, "    ") + widest;
    g_App.statusFieldWidths[1] = TextWidth(dc, EditorString(IDS_POSITION_WIDTH));
    g_App.statusFieldWidths[2] = TextWidth(dc, EditorString(IDS_SIZE_WIDTH));
    SelectObject(dc, old);
}

// CreateStatusFont has to run first, because the window's height comes from the field height
// worked out there.
HWND CreateStatusWindow(HWND mainWindow)
{
    RECT client;
    GetClientRect(mainWindow, &client);
    HWND status = CreateWindowA("STATUS", "", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                g_App.statusFieldHeight + 2, mainWindow, (HMENU)ID_STATUS_WINDOW,
                                g_App.instance, NULL);
    // The background brush belongs to the window class, so this changes it for all STATUS windows.
    if (status && g_App.faceBrush)
        SetClassLongPtrA(status, GCLP_HBRBACKGROUND, (LONG_PTR)g_App.faceBrush);
    return status;
}

void SetStatusTexts(const char* kind, const char* position, const char* size)
{
    // lstrcpynA cuts a text that is too long and still terminates it.
    lstrcpynA(g_App.statusTexts[0], kind, sizeof g_App.statusTexts[0]);
    lstrcpynA(g_App.statusTexts[1], position, sizeof g_App.statusTexts[1]);
    lstrcpynA(g_App.statusTexts[2], size, sizeof g_App.statusTexts[2]);
    for (int field = 0; field < 3; ++field)
        RepaintField(field);
}

void ShowPositionStatus(int live)
{
    RECT r;
    // Without a selected object the field keeps its previous text.
    if (!StatusRect(live, &r))
        return;
    FormatPositionStatus(&r, g_App.statusTexts[1], sizeof g_App.statusTexts[1]);
    RepaintField(1);
}

void ShowSizeStatus(int live)
{
    RECT r;
    if (!StatusRect(live, &r))
        return;
    FormatSizeStatus(&r, g_App.statusTexts[2], sizeof g_App.statusTexts[2]);
    RepaintField(2);
}

LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        Paint(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
