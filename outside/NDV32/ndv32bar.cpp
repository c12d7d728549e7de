/* The Vimble Bar: one bar window per description, a push button per
   command item, labelled with its block A text. */
#define NDV32_BUILD
#include "ndv32.h"

#include "ToolbarFile.h"

#include <string>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const char kBarClass[] = "NdvVimbleBar";

// The address of the module's own header doubles as its HINSTANCE, so the window class and the
// bars are registered to the module this code is linked into, whichever program loaded it.
HINSTANCE LibraryInstance() { return (HINSTANCE)&__ImageBase; }

// Either 36 or 24 pixels. BarHeight adds 6, which leaves 3 above the buttons (the y that
// AddButtons uses) and 3 below, so a bar is 42 or 30 high.
int ButtonHeight(const NdvBarRecord* record) { return record->largeButtons ? 36 : 24; }
int BarHeight(const NdvBarRecord* record) { return ButtonHeight(record) + 6; }

// Null until WM_CREATE has stored the pointer, and again once NdvFreeBarRecord has cleared it, so
// callers check the result.
NdvBarRecord* RecordOf(HWND bar) { return (NdvBarRecord*)GetWindowLongPtrA(bar, GWLP_USERDATA); }

// Puts the buttons back up without a click: BM_SETSTATE changes only the pushed look. The mouse
// capture is given up only when a child of this bar holds it, so a drag elsewhere is not
// disturbed.
void ReleaseButtons(HWND bar)
{
    for (HWND button = GetWindow(bar, GW_CHILD); button; button = GetWindow(button, GW_HWNDNEXT))
        SendMessageA(button, BM_SETSTATE, FALSE, 0);
    HWND capture = GetCapture();
    if (capture && GetParent(capture) == bar)
        ReleaseCapture();
    if (NdvBarRecord* record = RecordOf(bar))
        record->engagedCommand = -1;
}

// Runs on WM_DESTROY, so a bar destroyed along with its owner also leaves its slot and no stale
// handle is used later.
void ForgetBar(HWND bar)
{
    NdvBarRecord* record = RecordOf(bar);
    if (!record)
        return;
    for (HWND& stored : record->barWindows)
        if (stored == bar)
            stored = NULL;
}

LRESULT CALLBACK BarWndProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The record is the last argument of CreateWindowA in NdvCreateBar; from here on RecordOf
        // can find it.
        SetWindowLongPtrA(bar, GWLP_USERDATA,
                          (LONG_PTR)((CREATESTRUCTA*)lParam)->lpCreateParams);
        return 0;
    case WM_PARENTNOTIFY:
        // A button held down is the engaged one until it is released.
        if (LOWORD(wParam) == WM_LBUTTONDOWN) {
            // The position is in the bar's client coordinates. The casts to short keep the sign of
            // a negative coordinate.
            POINT point = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            HWND child = ChildWindowFromPoint(bar, point);
            NdvBarRecord* record = RecordOf(bar);
            // ChildWindowFromPoint answers the bar itself for a point between buttons, and that
            // must not count as a command.
            if (record && child && child != bar) {
                record->engagedCommand = GetDlgCtrlID(child);
                record->engagedBar = 0;
            }
        }
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            // The engaged command is cleared before the owner is told, because SendMessageA
            // returns only after the owner has handled the command. The owner gets notification
            // code 0 and no control handle, the same form a menu choice has.
            NdvBarRecord* record = RecordOf(bar);
            if (record)
                record->engagedCommand = -1;
            SendMessageA(GetParent(bar), WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
        }
        return 0;
    case NDV_RELEASE_BUTTON:
        ReleaseButtons(bar);
        return 0;
    case WM_DESTROY:
        ForgetBar(bar);
        return 0;
    }
    return DefWindowProcA(bar, message, wParam, lParam);
}

bool RegisterBarClass()
{
    // Registering a name twice in one module fails, so a class left by an earlier bar counts as
    // success.
    WNDCLASSA existing;
    if (GetClassInfoA(LibraryInstance(), kBarClass, &existing))
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = BarWndProc;
    wc.hInstance = LibraryInstance();
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = kBarClass;
    return RegisterClassA(&wc) != 0;
}

/* A block A label, or "" when it does not end within its length. */
std::string Label(const ToolbarButton& button)
{
    // Text runs up to the first zero byte and anything after it is ignored: 'O', 'p', 0, 'x' gives
    // "Op".
    const std::vector<uint8_t>& a = button.blockA;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] == 0)
            return std::string(a.begin(), a.begin() + i);
    return std::string();
}

// Measured in the font AddButtons gives the button, plus 12 pixels of padding; an empty label
// still gets a button 12 wide.
int LabelWidth(HWND bar, const std::string& label)
{
    HDC dc = GetDC(bar);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size = {};
    GetTextExtentPoint32A(dc, label.c_str(), (int)label.size(), &size);
    // The old font goes back in before the device context is released.
    SelectObject(dc, old);
    ReleaseDC(bar, dc);
    return size.cx + 12;
}

void AddButtons(HWND bar, const ToolbarFile& file, const NdvBarRecord* record)
{
    // Buttons run left to right with 2 pixels between them. Texts 40 and 20 wide make buttons of
    // 52 and 32, placed at x = 3 and x = 57. Entries of another kind take no room.
    int x = 3;
    for (const ToolbarButton& button : file.buttons) {
        if (button.record.kind != kButtonCommand)
            continue;
        std::string label = Label(button);
        int width = LabelWidth(bar, label);
        // For a child window the menu argument is its control ID. Storing the command there is
        // what lets FindButton, WM_PARENTNOTIFY and WM_COMMAND get from a button to its command.
        HWND control = CreateWindowA("BUTTON", label.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                     x, 3, width, ButtonHeight(record), bar,
                                     (HMENU)(UINT_PTR)button.record.command, LibraryInstance(), NULL);
        SendMessageA(control, WM_SETFONT, (WPARAM)GetStockObject(DEFAULT_GUI_FONT), FALSE);
        x += width + 2;
    }
}

// The first bar that has the command wins; null when none does.
HWND FindButton(const NdvBarRecord* record, int command)
{
    for (HWND bar : record->barWindows)
        if (bar && IsWindow(bar))
            if (HWND button = GetDlgItem(bar, command))
                return button;
    return NULL;
}

} // namespace

extern "C" {

// The zeroed memory means no bars, no status window and small buttons. Only engagedCommand needs a
// value of its own, since 0 would read as a command. On failure *record is null.
int WINAPI NdvCreateBarRecord(NdvBarRecord** record, int reserved)
{
    *record = (NdvBarRecord*)HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(NdvBarRecord));
    if (!*record)
        return 0;
    (*record)->engagedCommand = -1;
    return 1;
}

// Button heights are fixed when NdvCreateBar makes them, so set this before creating the bar.
void WINAPI NdvSetLargeButtons(NdvBarRecord* record, BOOL large)
{
    if (record)
        record->largeButtons = large ? TRUE : FALSE;
}

// Answers 1 when the bar stands and 0 otherwise. The description is found and parsed before the
// old bar is touched, so a missing or damaged one leaves the current bar in place.
int WINAPI NdvCreateBar(HWND owner, HINSTANCE instance, int id, int reserved, NdvBarRecord* record)
{
    if (!record || !RegisterBarClass())
        return 0;
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(NDV_BAR_RESOURCE_TYPE));
    HGLOBAL loaded = found ? LoadResource(instance, found) : NULL;
    const uint8_t* bytes = loaded ? (const uint8_t*)LockResource(loaded) : nullptr;
    if (!bytes)
        return 0;
    ToolbarFile file;
    if (ToolbarFile::Parse(bytes, SizeofResource(instance, found), &file) != ToolbarFileError::kNone)
        return 0;
    // Destroying the old bar runs ForgetBar, which empties slot 0 before the new window is stored
    // there.
    if (record->barWindows[0] && IsWindow(record->barWindows[0]))
        DestroyWindow(record->barWindows[0]);
    RECT client;
    GetClientRect(owner, &client);
    HWND bar = CreateWindowA(kBarClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             client.right, BarHeight(record), owner, NULL, LibraryInstance(), record);
    if (!bar)
        return 0;
    record->barWindows[0] = bar;
    record->owner = owner;
    AddButtons(bar, file, record);
    return 1;
}

// Stacks the bars from the top, puts the status window at the bottom and hands back what is left
// in *page. With a 300 by 200 client area, one small bar and a status window 20 high, the page is
// 0, 30, 300, 180.
void WINAPI NdvLayoutBars(HWND owner, NdvBarRecord* record, int reserved, int flag, RECT* page,
                          int reserved2)
{
    RECT client;
    GetClientRect(owner, &client);
    int top = 0;
    for (HWND bar : record->barWindows) {
        if (!bar || !IsWindow(bar))
            continue;
        MoveWindow(bar, 0, top, client.right, BarHeight(record), TRUE);
        top += BarHeight(record);
    }
    int bottom = client.bottom;
    if (record->statusWindow && IsWindow(record->statusWindow)) {
        RECT status;
        GetWindowRect(record->statusWindow, &status);
        int height = status.bottom - status.top;
        bottom = client.bottom - height;
        // In a window too low for both, the page shrinks to nothing instead of getting a negative
        // height, and the status window starts right under the bars.
        if (bottom < top)
            bottom = top;
        MoveWindow(record->statusWindow, 0, bottom, client.right, height, TRUE);
    }
    SetRect(page, 0, top, client.right, bottom);
}

void WINAPI NdvSetButtonState(int bar, int state, WPARAM command, NdvBarRecord* record)
{
    if (!record)
        return;
    // This state concerns every bar and ignores the command. For the others one button is looked
    // up: NDV_ENABLE enables it and any other value disables it.
    if (state == NDV_COMMAND_RUNS) {
        for (HWND window : record->barWindows)
            if (window && IsWindow(window))
                ReleaseButtons(window);
        return;
    }
    if (HWND button = FindButton(record, LOWORD(command)))
        EnableWindow(button, state == NDV_ENABLE);
}

void WINAPI NdvColorsChanged(NdvBarRecord* record)
{
    if (!record)
        return;
    for (HWND bar : record->barWindows)
        if (bar && IsWindow(bar))
            InvalidateRect(bar, NULL, TRUE);
}

void WINAPI NdvFreeBarRecord(NdvBarRecord* record)
{
    if (!record)
        return;
    for (HWND bar : record->barWindows)
        if (bar && IsWindow(bar)) {
            // Without the pointer, messages sent during the destruction no longer reach the
            // record, and ForgetBar leaves the array alone while this loop walks it.
            SetWindowLongPtrA(bar, GWLP_USERDATA, 0);
            DestroyWindow(bar);
        }
    HeapFree(GetProcessHeap(), 0, record);
}

} // extern "C"
