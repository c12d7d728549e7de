// The list header control "DVLBHdrClass": a header row of up to ten columns
// over an owner-drawn list box whose items are tab-separated texts with
// data behind them, and a scroll bar that scrolls by whole columns.
#include "ListHeader.h"

#include "ListSort.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// RegisterControlClass sets this through its address, and UnregisterControlClasses clears it.
bool g_listHeaderRegistered;

// Height of a text line in the given font, or in the system font when it is NULL. The old font is
// selected back before the screen DC is released.
int TextHeight(HFONT font)
{
    HDC dc = GetDC(NULL);
    HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(NULL, dc);
    return tm.tmHeight;
}

// The inner list box holds record pointers as its item values, so its item data is the record
// itself. Null stands for an index out of range as well as for an item without a record.
ListItemRecord* RecordOf(ListHeaderState* s, WPARAM item)
{
    LRESULT value = SendMessage(s->listBox, LB_GETITEMDATA, item, 0);
    if (value == LB_ERR || value == 0)
        return nullptr;
    return (ListItemRecord*)value;
}

void InvalidateHeader(ListHeaderState* s)
{
    InvalidateRect(s->control, &s->header, TRUE);
}

// Shows or hides the scroll bar as the columns need it.
void FitColumns(ListHeaderState* s)
{
    int total = TotalColumnWidth(s->edges, s->columnCount);
    int width = s->list.right - s->list.left;
    RECT client;
    GetClientRect(s->control, &client);
    int listTop = s->headerHeight + 1;
    // Everything fits, also when the widths are just equal: the list box takes the space of the
    // scroll bar too, down to the bottom of the client area.
    if (width >= total) {
        MoveWindow(s->listBox, 0, listTop, width, client.bottom - listTop, TRUE);
        ShowWindow(s->scrollBar, SW_HIDE);
        EnableWindow(s->scrollBar, FALSE);
        MoveWindow(s->scrollBar, 0, 0, 0, 0, FALSE);
        // Without the bar the user could not scroll back, so the view returns to column 0.
        if (s->firstVisible != 0) {
            s->firstVisible = 0;
            s->scrollOffset = 0;
            SetScrollPos(s->scrollBar, SB_CTL, 0, FALSE);
            InvalidateRect(s->control, NULL, TRUE);
            InvalidateRect(s->listBox, NULL, TRUE);
        }
    } else {
        // Leaves room for the bar below the list box. In a very low control the result can be
        // negative and is then taken as 0.
        int height = client.bottom - listTop - GetSystemMetrics(SM_CYHSCROLL);
        MoveWindow(s->listBox, 0, listTop, width, height > 0 ? height : 0, TRUE);
        MoveWindow(s->scrollBar, s->scroll.left, s->scroll.top, s->scroll.right - s->scroll.left,
                   s->scroll.bottom - s->scroll.top, TRUE);
        EnableWindow(s->scrollBar, TRUE);
        ShowWindow(s->scrollBar, SW_SHOW);
    }
}

// Lays out header, list and bar as if the bar were needed; FitColumns then hides the bar and
// lengthens the list box if the columns fit. The column edges stay as they are, so a resize does
// not change the widths.
void OnSize(ListHeaderState* s, int cx, int cy)
{
    int hscroll = GetSystemMetrics(SM_CYHSCROLL);
    s->header = RECT{0, 0, cx, s->headerHeight};
    s->list = RECT{0, s->headerHeight + 1, cx, cy - hscroll};
    int listHeight = cy - s->headerHeight - hscroll - 1;
    MoveWindow(s->listBox, 0, s->headerHeight + 1, cx, listHeight > 0 ? listHeight : 0, TRUE);
    // The bar ends short of the right side by the width of the list box's vertical scroll bar.
    s->scroll = RECT{0, s->list.bottom, cx - GetSystemMetrics(SM_CXVSCROLL), s->list.bottom + hscroll};
    MoveWindow(s->scrollBar, s->scroll.left, s->scroll.top, s->scroll.right - s->scroll.left,
               s->scroll.bottom - s->scroll.top, TRUE);
    InvalidateHeader(s);
    FitColumns(s);
}

LRESULT SetColumnCount(ListHeaderState* s, WPARAM count)
{
    // Zero columns would divide the header by zero.
    if (count == 0 || count >= (WPARAM)kMaxColumns)
        return -1;
    // Taken before the bar is shown below, because it is the answer: 1 if the bar was visible, 0
    // if not.
    bool wasVisible = IsWindowVisible(s->scrollBar) != FALSE;
    s->columnCount = (int)count;
    // Earlier widths are lost: a header of 300 pixels with 3 columns gives each 100.
    DistributeColumns(s->edges, s->columnCount, s->header.right - s->header.left);
    // One scroll position for each column, so a position is a column index.
    SetScrollRange(s->scrollBar, SB_CTL, 0, s->columnCount - 1, FALSE);
    EnableWindow(s->scrollBar, TRUE);
    ShowWindow(s->scrollBar, SW_SHOW);
    return wasVisible ? 1 : 0;
}

void SetTitle(ListHeaderState* s, int column, const char* title)
{
    // Cuts a longer title to 49 characters and ends it with a NUL.
    lstrcpynA(s->columns[column].title, title, (int)kColumnTitleSize);
}

// Builds the state, the two child windows and two default columns. The zeroed state already means
// no fonts, no drag message, no right button mode and column 0 first; only fields that start
// otherwise are set.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA* cs)
{
    ListHeaderState* s = (ListHeaderState*)calloc(1, sizeof(ListHeaderState));
    if (!s) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        // This answer to WM_CREATE makes the creation of the control fail.
        return -1;
    }
    // Must come before the children are made: the list box asks for its item height while it is
    // being created, and the window procedure finds the state only through this property.
    SetPropA(hwnd, g_listHeaderProp, s);
    s->instance = cs->hInstance;
    s->control = hwnd;
    s->columnCount = 1;
    s->sizingCursor = LoadCursor(g_module, MAKEINTRESOURCE(2));
    // -1 marks a free sort key, because 0 is a valid column.
    s->sortKeys[0] = s->sortKeys[1] = -1;
    RECT client;
    GetClientRect(hwnd, &client);
    // Four extra pixels make room for the two frame lines above and the two below the text.
    s->headerHeight = TextHeight(s->headerFont) + 4;
    s->header = RECT{0, 0, client.right, s->headerHeight};
    s->edges[0].right = client.right;
    s->list = RECT{0, s->headerHeight + 2, client.right, client.bottom};
    s->scroll = RECT{0, s->list.bottom, client.right - GetSystemMetrics(SM_CXVSCROLL), client.bottom};

    char listClass[16], scrollClass[16];
    LoadLibraryString(4008, listClass, sizeof listClass);
    LoadLibraryString(4009, scrollClass, sizeof scrollClass);
    // The host's own style reaches the list box (its list box styles, scroll
    // bars, disabled state, tab stop), all but what only a top-level window
    // or the control's own frame may have.
    const DWORD notForAChild = WS_POPUP | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZE |
                               WS_MAXIMIZE | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE;
    // Without LBS_HASSTRINGS the list box keeps the pointer it is given instead of copying a
    // string; RecordOf and WM_DELETEITEM depend on that. LBS_NOTIFY makes it send the
    // notifications that OnCommand passes to the host.
    DWORD listStyle = (cs->style & ~notForAChild) | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |
                      LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    s->listBox = CreateWindowA(listClass, "", listStyle, 0, s->headerHeight + 1,
                               s->list.right - s->list.left, s->list.bottom - s->list.top, hwnd,
                               (HMENU)LBH_LISTBOX_ID, s->instance, NULL);
    s->scrollBar = CreateWindowA(scrollClass, "", WS_CHILD | SBS_HORZ, s->scroll.left, s->scroll.top,
                                 s->scroll.right - s->scroll.left, s->scroll.bottom - s->scroll.top, hwnd,
                                 (HMENU)LBH_SCROLLBAR_ID, s->instance, NULL);
    if (!s->listBox || !s->scrollBar) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return -1;
    }
    // NewLBProc passes messages on to this procedure, and OnDestroy puts it back.
    s->oldListProc = (WNDPROC)SetWindowLongPtrA(s->listBox, GWLP_WNDPROC, (LONG_PTR)NewLBProc);
    SetScrollRange(s->scrollBar, SB_CTL, 0, 0, FALSE);
    SetColumnCount(s, 2);
    char title[kColumnTitleSize];
    // At most 39 characters are loaded, so the title with its number fits. A text "Col" would give
    // the titles "Col1" and "Col2".
    LoadLibraryString(4010, title, 40);
    for (int i = 0; i < 2; ++i) {
        char numbered[kColumnTitleSize + 8];
        snprintf(numbered, sizeof numbered, "%s%d", title, i + 1);
        SetTitle(s, i, numbered);
    }
    return 0;
}

// Runs while the list box still exists, since a parent gets WM_DESTROY before its children go. The
// order matters: records are freed through WM_DELETEITEM, which needs the state, so the property
// and the state go last.
void OnDestroy(HWND hwnd, ListHeaderState* s)
{
    if (s->listBox) {
        SetWindowLongPtrA(s->listBox, GWLP_WNDPROC, (LONG_PTR)s->oldListProc);
        // Deletes item 0 until the list box is empty and answers LB_ERR.
        while (SendMessage(s->listBox, LB_DELETESTRING, 0, 0) != LB_ERR) {
        }
    }
    RemovePropA(hwnd, g_listHeaderProp);
    free(s);
}

void PaintHeader(HDC dc, ListHeaderState* s, const RECT& area)
{
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &s->header, face);
    DeleteObject(face);
    DrawRaisedFrame(dc, s->header, 2);
    HGDIOBJ oldFont = s->headerFont ? SelectObject(dc, s->headerFont) : NULL;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = s->firstVisible; i < s->columnCount; ++i) {
        // Edges are unscrolled, so the offset is taken off: edges 100 and 200 with an offset of
        // 100 are drawn from 0 to 100. The top starts below the two frame lines.
        RECT column = {s->edges[i].left - s->scrollOffset, 2, s->edges[i].right - s->scrollOffset,
                       s->headerHeight};
        RECT visible;
        if (!IntersectRect(&visible, &column, &area))
            continue;
        if (s->columns[i].title[0]) {
            RECT text = column;
            InflateRect(&text, -4, 0);
            DrawTextA(dc, s->columns[i].title, -1, &text, s->columns[i].format | DT_NOPREFIX);
        }
        // On a rectangle one pixel wide the shadow side is drawn last and covers the white one,
        // which leaves a single line in the shadow colour.
        RECT divider = {column.right - 1, column.top, column.right, column.bottom};
        DrawRaisedFrame(dc, divider, 1);
    }
    if (oldFont)
        SelectObject(dc, oldFont);
}

// The callback for FitCellText. The context is the DC being drawn on, so the item's font must
// already be selected into it.
int MeasureText(void* context, const char* text, size_t n)
{
    SIZE size = {0, 0};
    GetTextExtentPoint32A((HDC)context, text, (int)n, &size);
    return size.cx;
}

// The bitmap holds two pictures side by side, the image on the left and its mask on the right, so
// half its width is drawn. In a cell of 100 pixels a bitmap 32 wide starts at 50 - 8 = 42. The
// height is not centred or scaled.
void DrawCellBitmap(HDC dc, HBITMAP bitmap, const RECT& cell)
{
    BITMAP info;
    if (!GetObject(bitmap, sizeof info, &info))
        return;
    int w = info.bmWidth;
    int x = cell.left + ((cell.right - cell.left) / 2 - w / 4);
    if (x < cell.left)
        x = cell.left;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    int height = cell.bottom - cell.top;
    // The mask first clears the pixels the image will cover and keeps the background where it is
    // white; the image is then combined into the cleared pixels.
    BitBlt(dc, x, cell.top, w / 2, height, memory, w / 2, 0, SRCAND);
    BitBlt(dc, x, cell.top, w / 2, height, memory, 0, 0, SRCINVERT);
    // The bitmap is the host's and is only borrowed; it is selected out before the DC goes.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void DrawCellText(HDC dc, const std::string& text, RECT cell, UINT format)
{
    CellFit fit = FitCellText(text.c_str(), text.size(), cell.right - cell.left, MeasureText, dc);
    // Too narrow for even one character and the periods: the cell stays blank. An empty text
    // passes this test and draws nothing.
    if (fit.characters == 0 && !text.empty())
        return;
    std::string shown = text.substr(0, fit.characters);
    if (fit.ellipsis)
        shown += "..";
    DrawTextA(dc, shown.c_str(), (int)shown.size(), &cell, format | DT_NOPREFIX);
}

// Turns each channel round: pure red, 255,0,0, becomes 0,255,255.
COLORREF Inverted(COLORREF c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

void OnDrawItem(ListHeaderState* s, const DRAWITEMSTRUCT* d)
{
    // A change of focus needs only the rectangle, which inverts pixels, so the same call puts it
    // on and takes it off. An empty list box reports item -1, and there is no record to draw then.
    if (d->itemAction == ODA_FOCUS || d->itemID == (UINT)-1 || !d->itemData) {
        if (d->itemAction == ODA_FOCUS || (d->itemState & ODS_FOCUS))
            DrawFocusRect(d->hDC, &d->rcItem);
        return;
    }
    const ListItemRecord* record = (const ListItemRecord*)d->itemData;
    ItemRecordData data = ReadItemRecord(record);
    bool selected = (d->itemState & ODS_SELECTED) != 0;
    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    // A stored colour of 0 means that the item has none of its own, so the system colours apply.
    COLORREF text;
    if (selected)
        text = data.colour ? Inverted(data.colour) : GetSysColor(COLOR_HIGHLIGHTTEXT);
    else
        text = data.colour ? data.colour : GetSysColor(COLOR_WINDOWTEXT);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(d->hDC, &d->rcItem, brush);
    DeleteObject(brush);
    // The handle is stored in 32 bits and widened again here; Windows keeps the significant part
    // of GDI handles within 32 bits.
    HGDIOBJ oldFont = data.font ? SelectObject(d->hDC, (HFONT)(UINT_PTR)data.font) : NULL;
    SetTextColor(d->hDC, text);
    SetBkMode(d->hDC, TRANSPARENT);
    for (int i = s->firstVisible; i < s->columnCount; ++i) {
        // Two pixels are left free on each side of the cell.
        RECT cell = {d->rcItem.left + s->edges[i].left - s->scrollOffset + 2, d->rcItem.top,
                     d->rcItem.left + s->edges[i].right - s->scrollOffset - 2, d->rcItem.bottom};
        // A bitmap takes the place of the cell's text.
        if (data.bitmaps[i])
            DrawCellBitmap(d->hDC, (HBITMAP)(UINT_PTR)data.bitmaps[i], cell);
        else
            DrawCellText(d->hDC, CellText(record, (unsigned)i), cell, s->columns[i].format);
    }
    if (oldFont)
        SelectObject(d->hDC, oldFont);
    // Drawn last, because the fill above has wiped out an earlier focus rectangle.
    if (d->itemState & ODS_FOCUS)
        DrawFocusRect(d->hDC, &d->rcItem);
}

int CompareTextByLocale(void*, const char* a, const char* b)
{
    // CompareStringA answers 1, 2 or 3 for less, equal and greater; taking off CSTR_EQUAL, which
    // is 2, gives -1, 0 or 1.
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, b, -1) - CSTR_EQUAL;
}

// Reads a designator of up to 8 characters from the user's profile. Section, key and fallback text
// are all strings of the library. The read goes through ReadProfileString, so a hooked reader is
// used here too.
void ReadDesignator(UINT key, UINT fallback, char out[9])
{
    char section[16], name[16], value[16];
    LoadLibraryString(4002, section, sizeof section);
    LoadLibraryString(key, name, sizeof name);
    LoadLibraryString(fallback, value, sizeof value);
    out[0] = '\0';
    ReadProfileString(section, name, value, out, 9);
    out[8] = '\0';
    CharUpperA(out);
}

void ReadDesignators(void*, char morning[9], char afternoon[9])
{
    ReadDesignator(4004, 4006, morning);
    ReadDesignator(4003, 4005, afternoon);
}

// Answers the list box when it looks for the place of an item in a sorted list. Without a first
// sort key all items count as equal.
LRESULT OnCompareItem(ListHeaderState* s, const COMPAREITEMSTRUCT* c)
{
    if (s->sortKeys[0] < 0)
        return 0;
    char prefix[8];
    LoadLibraryString(4001, prefix, sizeof prefix);
    SortEnvironment env = {nullptr, CompareTextByLocale, ReadDesignators, prefix};
    const ListItemRecord* a = (const ListItemRecord*)c->itemData1;
    const ListItemRecord* b = (const ListItemRecord*)c->itemData2;
    if (!a || !b)
        return 0;
    // The second key is asked only when the first finds the cells equal.
    for (int key = 0; key < 2; ++key) {
        if (s->sortKeys[key] < 0)
            break;
        // For an item with too few cells CellText gives its last one, so that is what gets
        // compared.
        std::string ca = CellText(a, (unsigned)s->sortKeys[key]);
        std::string cb = CellText(b, (unsigned)s->sortKeys[key]);
        int r = Compare(ca.c_str(), cb.c_str(), s->sortTypes[key], env);
        if (r != 0)
            return r < 0 ? -1 : 1;
    }
    return 0;
}

// Wraps the host's text in a record and hands that to the list box for both adding and inserting.
// Once the list box has taken it, the record belongs to the item and is freed in WM_DELETEITEM. A
// new item starts with the header's font.
LRESULT AddItem(ListHeaderState* s, UINT message, WPARAM wParam, const char* text)
{
    ItemRecordData data = {};
    data.font = (uint32_t)(UINT_PTR)s->headerFont;
    ListItemRecord* record = CreateItemRecord(text, data);
    if (!record)
        return -1;
    LRESULT index = SendMessage(s->listBox, message, wParam, (LPARAM)record);
    if (index < 0)
        FreeItemRecord(record);   // the list box did not take it
    return index;
}

// Decides between two sets of messages: LB_SETSEL works only on list boxes with multiple
// selection, LB_SETCURSEL only on the others.
bool IsMultipleSelection(ListHeaderState* s)
{
    return (GetWindowLongA(s->listBox, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

// A longer or shorter text would move the fields behind it, so the item gets a new record and is
// deleted and added again. The new record is made first: it copies the old fields while they
// exist, and a failure up to then leaves the item as it was.
LRESULT SetCellText(ListHeaderState* s, WPARAM item, const LBHCELL* cell)
{
    ListItemRecord* old = cell ? RecordOf(s, item) : nullptr;
    if (!old)
        return -1;
    std::string text;
    if (!ReplaceCellText(old, cell->column, cell->text, &text))
        return -1;   // a column the item cannot have: nothing is stored
    ListItemRecord* record = CreateItemRecord(text.c_str(), ReadItemRecord(old));
    if (!record)
        return -1;
    // Selection, caret and current item are read now, because the deletion changes them.
    bool multiple = IsMultipleSelection(s);
    bool selected = SendMessage(s->listBox, LB_GETSEL, item, 0) > 0;
    LRESULT caret = SendMessage(s->listBox, LB_GETCARETINDEX, 0, 0);
    LRESULT current = SendMessage(s->listBox, LB_GETCURSEL, 0, 0);
    // This frees the old record through WM_DELETEITEM; old must not be used from here on.
    SendMessage(s->listBox, LB_DELETESTRING, item, 0);
    bool sorted = (GetWindowLongA(s->listBox, GWL_STYLE) & LBS_SORT) != 0;
    // In a sorted list the new text may belong elsewhere, so the list box chooses the place;
    // otherwise the item goes back to its old index.
    LRESULT index = sorted ? SendMessage(s->listBox, LB_ADDSTRING, 0, (LPARAM)record)
                           : SendMessage(s->listBox, LB_INSERTSTRING, item, (LPARAM)record);
    if (index < 0) {
        FreeItemRecord(record);
        return -1;
    }
    // A selection or caret that was on the item follows it to its new index.
    if (multiple) {
        SendMessage(s->listBox, LB_SETSEL, selected, index);
        SendMessage(s->listBox, LB_SETCARETINDEX, caret == (LRESULT)item ? index : caret, FALSE);
    } else {
        SendMessage(s->listBox, LB_SETCURSEL, current == (LRESULT)item ? index : current, 0);
    }
    return 0;
}

// The low word of lParam picks the key: 0 replaces the first key and leaves the second alone, any
// other value fills the next free one and is refused when both are taken. The high word is the
// sort type. Items already in the list are not sorted anew.
LRESULT SetSortKey(ListHeaderState* s, WPARAM column, LPARAM lParam)
{
    int type = HIWORD(lParam);
    if (column > (WPARAM)s->columnCount || type > SORT_LAST_TYPE)
        return -1;
    int key = 0;
    if (LOWORD(lParam) != 0) {
        if (s->sortKeys[0] < 0)
            key = 0;
        else if (s->sortKeys[1] < 0)
            key = 1;
        else
            return -1;
    }
    s->sortKeys[key] = (int)column;
    s->sortTypes[key] = type;
    return 0;
}

// Handles the control's own messages in two steps: first those about columns, sorting, cells and
// the mouse, then those that read or change the data of item wParam and so need its record.
LRESULT OnPrivate(ListHeaderState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LBHM_SETCOLUMNWIDTH:
        if (wParam >= (WPARAM)s->columnCount)
            return 0;
        SetColumnWidth(s->edges, (int)wParam, LOWORD(lParam));
        // The new total width may call for the scroll bar or make it needless.
        FitColumns(s);
        return 1;
    case LBHM_SETCOLUMNTITLE:
        // Checked against the size of the table, not the current count, so a title can be set
        // before its column is shown.
        if (wParam >= (WPARAM)kMaxColumns || !lParam)
            return 0;
        SetTitle(s, (int)wParam, (const char*)lParam);
        return 1;
    case LBHM_SETCOLUMNFORMAT:
        if (wParam >= (WPARAM)kMaxColumns)
            return 0;
        s->columns[wParam].format = LOWORD(lParam);
        return 1;
    case LBHM_SETCOLUMNCOUNT:
        return SetColumnCount(s, wParam);
    case LBHM_GETCOLUMNCOUNT:
        return s->columnCount;
    case LBHM_GETCOLUMNWIDTH:
        if (wParam >= (WPARAM)kMaxColumns)
            return 0;
        return s->edges[wParam].right - s->edges[wParam].left;
    case LBHM_SETSORTKEY:
        return SetSortKey(s, wParam, lParam);
    case LBHM_GETSORTKEY:
        if (wParam > 1)
            return -1;
        // The column is in the low word and the type in the high word. A key that was never set
        // gives 65535, the low word of -1 with type 0.
        return MAKELONG(s->sortKeys[wParam], s->sortTypes[wParam]);
    case LBHM_GETCELLTEXT: {
        LBHCELL* cell = (LBHCELL*)lParam;
        const ListItemRecord* record = cell ? RecordOf(s, wParam) : nullptr;
        if (!record || cell->column > (DWORD)s->columnCount)
            return -1;
        std::string text = CellText(record, cell->column);
        // The caller must provide room for the whole cell text and its NUL.
        memcpy(cell->text, text.c_str(), text.size() + 1);
        return 0;
    }
    case LBHM_SETCELLTEXT:
        return SetCellText(s, wParam, (const LBHCELL*)lParam);
    case LBHM_SETDRAGMSG:
        // Message 0 switches dragging off, since NewLBProc tests for it; distance is how many
        // pixels the mouse may move before a drag begins.
        s->dragMessage = (UINT)wParam;
        s->distance = LOWORD(lParam);
        return 0;
    case LBHM_SETRBUTTONMODE:
        s->rightButtonMode = (int)wParam;
        return 0;
    default:
        break;
    }
    // The item messages.
    ListItemRecord* record = RecordOf(s, wParam);
    if (!record)
        return -1;
    ItemRecordData data = ReadItemRecord(record);
    switch (message) {
    case LBHM_SETITEMFONT:
        data.font = (uint32_t)lParam;
        break;
    case LBHM_SETCELLBITMAP:
        if (LOWORD(lParam) >= kMaxColumns)
            return -1;
        // The column is in the low word and the bitmap in the high word; 0 removes the bitmap and
        // lets the text show again.
        data.bitmaps[LOWORD(lParam)] = HIWORD(lParam);
        break;
    case LBHM_SETITEMCOLOR:
        data.colour = (uint32_t)lParam;
        break;
    case LBHM_GETITEMCOLOR:
        return data.colour;
    case LBHM_GETITEMFONT:
        return data.font;
    default:
        return 0;
    }
    // Reached by the setting messages only, since the reading ones have returned. The record can
    // be written in place because its text stays the same. Nothing is invalidated here, so the
    // change shows at the next drawing.
    WriteItemRecord(record, data);
    return 0;
}

// Lets the host use the control as if it were the list box. Messages about texts and item data are
// translated, because the inner values are record pointers; the listed others go through
// unchanged.
LRESULT OnListBoxMessage(HWND hwnd, ListHeaderState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
        return AddItem(s, message, wParam, (const char*)lParam);
    case LB_GETTEXT: {
        const ListItemRecord* record = RecordOf(s, wParam);
        if (!record || !lParam)
            return -1;
        size_t length = strlen(record);
        // The caller needs room for the length that LB_GETTEXTLEN gives and one more for the NUL.
        memcpy((char*)lParam, record, length + 1);
        return (LRESULT)length;
    }
    case LB_GETTEXTLEN: {
        const ListItemRecord* record = RecordOf(s, wParam);
        return record ? (LRESULT)strlen(record) : -1;
    }
    case LB_GETITEMDATA: {
        const ListItemRecord* record = RecordOf(s, wParam);
        return record ? (LRESULT)ReadItemRecord(record).itemData : -1;
    }
    case LB_SETITEMDATA: {
        ListItemRecord* record = RecordOf(s, wParam);
        if (!record)
            return -1;
        ItemRecordData data = ReadItemRecord(record);
        // The host's value lives inside the record. Passed on to the list box, the message would
        // overwrite the record pointer.
        data.itemData = (uint32_t)lParam;
        WriteItemRecord(record, data);
        return 0;
    }
    // Deleting and resetting can go straight through: the list box reports each item it drops with
    // WM_DELETEITEM, and its record is freed there.
    case LB_DELETESTRING: case LB_RESETCONTENT: case LB_SETSEL: case LB_SETCURSEL:
    case LB_GETSEL: case LB_GETCURSEL: case LB_GETCOUNT: case LB_SELECTSTRING:
    case LB_GETTOPINDEX: case LB_GETSELCOUNT: case LB_GETSELITEMS: case LB_SETTABSTOPS:
    case LB_SETTOPINDEX: case LB_GETITEMRECT: case LB_SELITEMRANGE: case LB_SETCARETINDEX:
    case LB_GETCARETINDEX:
    // Selection and geometry, which concern no item's value.
    case LB_SELITEMRANGEEX: case LB_GETHORIZONTALEXTENT: case LB_SETHORIZONTALEXTENT:
    case LB_SETCOLUMNWIDTH: case LB_SETANCHORINDEX: case LB_GETANCHORINDEX: case LB_SETITEMHEIGHT:
    case LB_GETITEMHEIGHT: case LB_ITEMFROMPOINT: case LB_INITSTORAGE: case LB_GETLOCALE:
    case LB_SETLOCALE:
        return SendMessage(s->listBox, message, wParam, lParam);
    default:
        // Texts the list box would take as item values (LB_DIR, LB_ADDFILE)
        // or compare with the records (LB_FINDSTRING, LB_FINDSTRINGEXACT),
        // and messages of list boxes without data: an answer of 0 would read
        // as "item 0", so they are refused.
        return LB_ERR;
    }
}

// Scrolls by whole columns. A page counts as one column, like a line, and a dragged thumb takes
// effect only when it is let go.
void OnHScroll(ListHeaderState* s, WPARAM wParam)
{
    ColumnScrollCode code;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT: case SB_PAGELEFT: code = COLUMN_LEFT; break;
    case SB_LINERIGHT: case SB_PAGERIGHT: code = COLUMN_RIGHT; break;
    case SB_THUMBPOSITION: code = COLUMN_TO; break;
    default: code = COLUMN_NONE; break;
    }
    int before = s->firstVisible;
    s->firstVisible = ScrollFirstColumn(before, s->columnCount, code, (short)HIWORD(wParam));
    // A scroll bar control does not move its thumb by itself, so the new position has to be set.
    SetScrollPos(s->scrollBar, SB_CTL, s->firstVisible, TRUE);
    // The offset is the left edge of the first visible column, which puts that column at x = 0.
    // With widths 80 and 120, scrolling to column 1 gives an offset of 80.
    s->scrollOffset = s->edges[s->firstVisible].left;
    if (s->firstVisible != before) {
        InvalidateRect(s->listBox, NULL, TRUE);
        InvalidateHeader(s);
    }
}

// Inverts the pixels under the line, so a second call at the same place erases it. Calls must
// therefore come in pairs, with sizingLine unchanged between the two.
void DrawSizingLine(ListHeaderState* s)
{
    HDC dc = GetDC(s->control);
    DrawFocusRect(dc, &s->sizingLine);
    ReleaseDC(s->control, dc);
}

void OnLButtonDown(ListHeaderState* s, POINT p)
{
    if (s->columnCount <= 0 || PtInRect(&s->list, p))
        return;
    int column = DividerHit(s->edges, s->columnCount, s->scrollOffset, p.x, p.y, s->headerHeight);
    if (column < 0)
        return;
    SetCursor(s->sizingCursor);
    // With the capture, moves and the release arrive even when the mouse leaves the control.
    SetCapture(s->control);
    s->sizing = true;
    s->sizedColumn = column;
    // The line is two pixels wide and lies across the divider: a right edge at 100 without
    // scrolling puts it from 99 to 101.
    int x = s->edges[column].right - s->scrollOffset - 1;
    s->sizingLine = RECT{x, 0, x + 2, s->list.bottom};
    DrawSizingLine(s);
}

void OnMouseMove(ListHeaderState* s, POINT p)
{
    if (!s->sizing) {
        // When no column is being sized, moving only chooses the cursor: the sizing one over a
        // divider, the arrow elsewhere.
        bool over = PtInRect(&s->header, p) &&
                    DividerHit(s->edges, s->columnCount, s->scrollOffset, p.x, p.y, s->headerHeight) >= 0;
        SetCursor(over ? s->sizingCursor : LoadCursor(NULL, IDC_ARROW));
        return;
    }
    // Erases the line at its old place; it must come before sizingLine changes.
    DrawSizingLine(s);
    // One pixel right of the column's left edge, which keeps a width of at least 1 while the
    // header has room for it.
    int lowest = s->edges[s->sizedColumn].left - s->scrollOffset + 1;
    int x = p.x;
    if (x < lowest)
        x = lowest;
    if (x > s->header.right - 1)
        x = s->header.right - 1;
    s->sizingLine.left = x;
    s->sizingLine.right = x + 2;
    DrawSizingLine(s);
}

void OnLButtonUp(ListHeaderState* s)
{
    if (!s->sizing)
        return;
    ReleaseCapture();
    // Takes the line off before anything is repainted; inverting fresh pixels would leave a mark.
    DrawSizingLine(s);
    s->sizing = false;
    // The line is in window coordinates and the edges are unscrolled, so the offset is added back:
    // a line at 150 with an offset and a left edge of 80 gives a width of 150.
    int width = s->sizingLine.left + s->scrollOffset - s->edges[s->sizedColumn].left;
    SetColumnWidth(s->edges, s->sizedColumn, width);
    FitColumns(s);
    InvalidateRect(s->listBox, NULL, TRUE);
    InvalidateHeader(s);
}

void OnSetFont(ListHeaderState* s, WPARAM wParam, LPARAM lParam)
{
    // The high word of lParam chooses the target: 0 sends the font to the list box, any other
    // value sets it for the header. The low word keeps its usual meaning of a redraw.
    if (!HIWORD(lParam)) {
        SendMessage(s->listBox, WM_SETFONT, wParam, lParam);
        return;
    }
    // Also becomes the font of items added later. The host keeps ownership of the handle, and
    // items already there keep the font in their record.
    s->headerFont = (HFONT)wParam;
    s->headerHeight = TextHeight(s->headerFont) + 4;
    s->header.bottom = s->headerHeight;
    if (LOWORD(lParam))
        InvalidateHeader(s);
}

// Passes notifications of the two children to the host under the control's own id and handle, so
// the host sees one control. Anything else goes on unchanged.
void OnCommand(HWND hwnd, ListHeaderState* s, WPARAM wParam, LPARAM lParam)
{
    HWND from = (HWND)lParam;
    HWND parent = GetParent(hwnd);
    if ((from == s->listBox || from == s->scrollBar) && HIWORD(wParam) != 0)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), HIWORD(wParam)), (LPARAM)hwnd);
    else
        SendMessage(parent, WM_COMMAND, wParam, lParam);
}

bool CursorOverDivider(ListHeaderState* s)
{
    POINT p;
    // WM_SETCURSOR carries no position, so the cursor itself is asked.
    GetCursorPos(&p);
    ScreenToClient(s->control, &p);
    return PtInRect(&s->header, p) &&
           DividerHit(s->edges, s->columnCount, s->scrollOffset, p.x, p.y, s->headerHeight) >= 0;
}

}  // namespace

// Null before WM_CREATE has stored the state and after WM_DESTROY has removed it; callers must
// allow for both.
ListHeaderState* ListHeaderOf(HWND control)
{
    return (ListHeaderState*)GetPropA(control, g_listHeaderProp);
}

// WM_CREATE comes first because it makes the state that all the rest needs; messages that arrive
// without one get the default handling. The ranges of list box messages and of private ones are
// split off before the switch.
extern "C" LRESULT CALLBACK LBHdrWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return OnCreate(hwnd, (const CREATESTRUCTA*)lParam);
    ListHeaderState* s = ListHeaderOf(hwnd);
    if (!s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message >= LB_ADDSTRING && message <= LB_MSGMAX)
        return OnListBoxMessage(hwnd, s, message, wParam, lParam);
    if (message >= LBHM_SETCOLUMNWIDTH && message <= LBHM_SETRBUTTONMODE)
        return OnPrivate(s, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        OnDestroy(hwnd, s);
        return 0;
    case WM_SIZE:
        OnSize(s, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (IsWindowVisible(hwnd))
            PaintHeader(dc, s, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintHeader((HDC)wParam, s, s->header);
        return 0;
    case WM_SETFONT:
        OnSetFont(s, wParam, lParam);
        return 0;
    case WM_COMMAND:
        OnCommand(hwnd, s, wParam, lParam);
        return 0;
    case WM_VKEYTOITEM:
        // The host's answer goes back to the list box, which decides by it what to do with the
        // key.
        return SendMessage(GetParent(hwnd), WM_VKEYTOITEM, wParam, lParam);
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* m = (MEASUREITEMSTRUCT*)lParam;
        // While the list box is being made its handle is not known yet:
        // it still has the system font then.
        HFONT font = s->listBox ? (HFONT)SendMessage(s->listBox, WM_GETFONT, 0, 0) : NULL;
        // A list box with items of fixed height asks this once, while it is being created.
        m->itemHeight = (UINT)TextHeight(font);
        return TRUE;
    }
    case WM_DELETEITEM:
        // The one place where the records of listed items are freed, whether the host deleted
        // them, a cell text was replaced or the control is closing.
        FreeItemRecord((ListItemRecord*)((const DELETEITEMSTRUCT*)lParam)->itemData);
        return TRUE;
    case WM_DRAWITEM:
        OnDrawItem(s, (const DRAWITEMSTRUCT*)lParam);
        return TRUE;
    case WM_COMPAREITEM:
        return OnCompareItem(s, (const COMPAREITEMSTRUCT*)lParam);
    case WM_SETFOCUS:
        // Keys belong to the list box, so the control does not keep the focus itself.
        SetFocus(s->listBox);
        return 0;
    case WM_SETCURSOR:
        // TRUE keeps the default handling from putting the class's arrow back over the sizing
        // cursor that OnMouseMove has set.
        if ((HWND)wParam == hwnd && CursorOverDivider(s))
            return TRUE;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_HSCROLL:
        OnHScroll(s, wParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(s, MousePoint(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(s, MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(s);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

bool RegisterListHeaderClass(HINSTANCE module)
{
    // CS_GLOBALCLASS lets other modules of the process create the control by its class name. No
    // extra window bytes are asked for, because the state hangs on a window property.
    return RegisterControlClass(module, 4000, 50, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                LBHdrWndProc, 0, &g_listHeaderRegistered);
}
