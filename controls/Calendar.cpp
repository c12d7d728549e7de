// The calendar control "DVCalClass": weekday initials, six weeks of days and
// the month and year between arrows. The date arithmetic is CalendarDates.
#include "QuilletInternal.h"

#include "CalendarDates.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// The values index arrows and arrowDrawX, where entry 0 stays unused, and PaintCalendar loops from
// NEXT_MONTH to PREVIOUS_YEAR, so they must stay contiguous.
enum Arrow { NO_ARROW = 0, NEXT_MONTH = 1, PREVIOUS_MONTH = 2, NEXT_YEAR = 3, PREVIOUS_YEAR = 4 };
// Indexes CalendarState::bitmaps; the order must match the ids array in LoadArrows.
enum ArrowBitmap { LEFT_ARROW, RIGHT_ARROW, LEFT_ARROW_PRESSED, RIGHT_ARROW_PRESSED };

constexpr int kColours = 7;

// One per window, allocated with calloc in OnCreate, reached through a window property and freed
// in OnDestroy. Zero bytes are a valid start: no font, no marks, nothing pressed.
struct CalendarState {
    HINSTANCE instance;
    // Derived from shown; Rebuild must run after each change of that date, or painting and clicks
    // use the old month.
    int32_t cells[kGridCells];
    PackedDate shown;
    // Read from the clock once, at creation; kNoDate when the clock's year does not fit.
    PackedDate today;
    // Counted from 1900, like the year in a packed date: 2024 is 124.
    int minYear;
    // By index: 0 background, 1 weekday initials, 2 days of the neighbouring months, 3 days of the
    // shown month, 4 mark outline, 5 month name, 6 year.
    COLORREF colours[kColours];
    CalendarMarkList marks;
    int cellWidth, cellHeight;
    RECT grid;
    RECT arrows[5];          // indexed by Arrow
    int arrowDrawX[5];       // where each arrow's bitmap is drawn
    // Set by WM_SETFONT and not owned, so OnDestroy leaves it alone; null means the system font.
    HFONT font;
    // True from the press on an arrow until the button is released, while the mouse is captured.
    bool pressed;
    int pressedArrow;
    // Whether the pointer is over the held arrow, which decides between the pressed and the normal
    // bitmap.
    bool pressedShown;
    HBITMAP bitmaps[4];
    int bitmapWidth, bitmapHeight;
};

bool g_calendarRegistered;

// Null before OnCreate has stored the state and after OnDestroy has removed it; CalWndProc then
// leaves the message to the default procedure.
CalendarState* State(HWND hwnd)
{
    return (CalendarState*)GetPropA(hwnd, g_calendarProp);
}

void SetDefaultColours(CalendarState* s)
{
    s->colours[0] = GetSysColor(COLOR_BTNFACE);
    s->colours[1] = RGB(255, 0, 0);
    s->colours[2] = RGB(0, 0, 255);
    s->colours[3] = RGB(0, 0, 0);
    s->colours[4] = RGB(255, 0, 0);
    s->colours[5] = RGB(255, 0, 0);
    s->colours[6] = RGB(255, 0, 0);
}

// Today as a packed date, or no date when the clock's year lies outside
// what the year field holds; `year` is the clock's own.
PackedDate TodayFromClock(int* year)
{
    SYSTEMTIME now;
    GetNowLocal(&now);
    *year = now.wYear;
    // The test must come before MakeDate, which keeps seven bits of the year: 2028 would give 128
    // and wrap to 0, that is 1900.
    if (now.wYear < kCalendarYearBase || now.wYear > kCalendarLastYear)
        return kNoDate;
    // SYSTEMTIME counts months from 1, the packed date from 0.
    return MakeDate(now.wYear - kCalendarYearBase, now.wMonth - 1, now.wDay);
}

// kNoDate has day 0 and so fails the validity test.
bool HasToday(const CalendarState* s)
{
    return IsValidDate(s->today);
}

void Rebuild(CalendarState* s)
{
    BuildMonthGrid(s->shown, g_mondayFirst, s->cells);
}

// Row -1 is the line of weekday initials, one cell height above the first week. The rectangle is
// smaller than the cell's pitch: with a width of 30, column 2 spans 63 to 87 of the 60 to 90 it
// occupies.
RECT CellRect(const CalendarState* s, int row, int column)
{
    RECT r;
    r.left = s->cellWidth * column + 3;
    r.top = s->cellHeight * (row + 1) + 4;
    r.right = r.left + s->cellWidth - 6;
    r.bottom = r.top + s->cellHeight - 2;
    return r;
}

// Derives every size from the font and resizes the window to match, so it must run again when the
// font changes, and after LoadArrows, whose bitmap sizes it uses.
void LayOut(HWND hwnd, CalendarState* s)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, s->font ? (HGDIOBJ)s->font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    int cw = tm.tmMaxCharWidth + 8, ch = tm.tmHeight + 4;
    s->cellWidth = cw;
    s->cellHeight = ch;
    // Nine rows: the initials, six weeks, the month line and the year line.
    SetWindowPos(hwnd, NULL, 0, 0, 7 * cw + 4, 9 * ch + 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The top of ch + 2 is the same offset that HitCell subtracts; change both together. With ch =
    // 20 the grid runs from 22 to 142 and the arrow rows start at 143 and 163.
    s->grid = RECT{0, ch + 2, 7 * cw, ch + 2 + 6 * ch};
    int bw = s->bitmapWidth, bh = s->bitmapHeight;
    for (int row = 0; row < 2; ++row) {
        int top = s->grid.bottom + 1 + row * ch;
        int previous = row == 0 ? PREVIOUS_MONTH : PREVIOUS_YEAR;
        int next = row == 0 ? NEXT_MONTH : NEXT_YEAR;
        s->arrows[previous] = RECT{2, top, 2 + bw, top + bh};
        s->arrowDrawX[previous] = 2;
        s->arrows[next] = RECT{s->grid.right + 2 - bw, top, s->grid.right - 2, top + bh};
        s->arrowDrawX[next] = s->grid.right + 2 - bw;
    }
}

// Posted rather than sent, so the handler that changed the date has finished before the parent
// reacts.
void Notify(HWND hwnd, int code)
{
    PostMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), (LPARAM)hwnd);
}

// No background erase is requested because PaintCalendar fills the whole client area itself.
void Repaint(HWND hwnd)
{
    InvalidateRect(hwnd, NULL, FALSE);
}

void DrawArrow(HDC dc, const CalendarState* s, int arrow, bool pressed)
{
    bool left = arrow == PREVIOUS_MONTH || arrow == PREVIOUS_YEAR;
    HBITMAP bitmap = s->bitmaps[left ? (pressed ? LEFT_ARROW_PRESSED : LEFT_ARROW)
                                     : (pressed ? RIGHT_ARROW_PRESSED : RIGHT_ARROW)];
    // A bitmap that could not be loaded leaves its arrow undrawn.
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, s->arrowDrawX[arrow], s->arrows[arrow].top, s->bitmapWidth, s->bitmapHeight,
           memory, 0, 0, SRCCOPY);
    // The bitmap is used again at the next paint, so it must leave the memory DC before that DC is
    // deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void DrawSeparator(HDC dc, int width, int y)
{
    RECT line = {0, y, width, y + 2};
    DrawRaisedFrame(dc, line, 1);
}

// DT_NOPREFIX keeps an ampersand in the text from turning into an underline.
void DrawTextIn(HDC dc, const char* text, RECT r, COLORREF colour, UINT format)
{
    SetTextColor(dc, colour);
    DrawTextA(dc, text, -1, &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

// The order within a cell matters: the selected day is inverted before the mark and the today
// frame are drawn, so those keep their own colours.
void PaintCells(HWND hwnd, HDC dc, CalendarState* s)
{
    bool enabled = IsWindowEnabled(hwnd) != FALSE;
    HBRUSH background = CreateSolidBrush(s->colours[0]);
    HPEN markPen = CreatePen(PS_SOLID, 1, s->colours[4]);
    // Once year and month agree, comparing the day number alone is enough to find today in the
    // loop.
    bool todayShown = HasToday(s) && DateYear(s->today) == DateYear(s->shown) &&
                      DateMonth(s->today) == DateMonth(s->shown);
    for (int i = 0; i < kGridCells; ++i) {
        RECT cell = CellRect(s, i / 7, i % 7);
        RECT fill = cell;
        // The fill reaches as far as the today frame below, which extends beyond the cell by 2 and
        // 1 pixels.
        InflateRect(&fill, 2, 2);
        FillRect(dc, &fill, background);
        char number[8];
        // The sign only tells that a day belongs to a neighbouring month; abs drops it for
        // display.
        snprintf(number, sizeof number, "%2d", abs(s->cells[i]));
        // A disabled calendar draws every number in white, whichever month the day is in.
        COLORREF colour = !enabled ? RGB(255, 255, 255) : s->cells[i] > 0 ? s->colours[3] : s->colours[2];
        DrawTextIn(dc, number, cell, colour, DT_RIGHT | DT_VCENTER);
        if (s->cells[i] > 0 && s->cells[i] == DateDay(s->shown))
            InvertRect(dc, &cell);
        if (IsCellMarked(s->marks, s->shown, i, s->cells[i])) {
            HGDIOBJ oldPen = SelectObject(dc, markPen);
            // With the null brush Rectangle draws an outline only and leaves the number visible.
            HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, cell.left, cell.top + 1, cell.right, cell.bottom - 1);
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
        }
        if (todayShown && s->cells[i] > 0 && s->cells[i] == DateDay(s->today)) {
            RECT frame = cell;
            InflateRect(&frame, 2, 1);
            DrawRaisedFrame(dc, frame, 1);
        }
    }
    DeleteObject(markPen);
    DeleteObject(background);
}

// Serves both WM_PAINT and WM_PRINTCLIENT, so it draws everything, background included, into the
// DC it is given.
void PaintCalendar(HWND hwnd, HDC dc, CalendarState* s)
{
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH background = CreateSolidBrush(s->colours[0]);
    FillRect(dc, &client, background);
    DeleteObject(background);
    DrawRaisedFrame(dc, client, 2);
    HGDIOBJ oldFont = SelectObject(dc, s->font ? (HGDIOBJ)s->font : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);

    char initials[16];
    LoadLibraryString(g_mondayFirst ? 2010 : 2011, initials, sizeof initials);
    // One byte is one initial; a string shorter than seven leaves the remaining columns blank.
    for (int c = 0; c < 7 && initials[c]; ++c) {
        char letter[2] = {initials[c], '\0'};
        DrawTextIn(dc, letter, CellRect(s, -1, c), s->colours[1], DT_CENTER | DT_VCENTER);
    }
    DrawSeparator(dc, client.right, s->grid.top - 2);
    PaintCells(hwnd, dc, s);

    char month[40];
    GetMonthOrDayName(month, sizeof month, IDS_MONTH_NAMES, DateMonth(s->shown), false, LibrarySources());
    char year[8];
    snprintf(year, sizeof year, "%d", DateYear(s->shown) + kCalendarYearBase);
    for (int row = 0; row < 2; ++row) {
        int top = s->grid.bottom + 1 + row * s->cellHeight;
        const RECT& previous = s->arrows[row == 0 ? PREVIOUS_MONTH : PREVIOUS_YEAR];
        // The text is centred between the right edge of the left arrow and the point where the
        // right arrow is drawn.
        RECT text = {previous.right, top, s->arrowDrawX[row == 0 ? NEXT_MONTH : NEXT_YEAR],
                     top + s->cellHeight};
        DrawTextIn(dc, row == 0 ? month : year, text, s->colours[row == 0 ? 5 : 6],
                   DT_CENTER | DT_VCENTER);
        DrawSeparator(dc, client.right, top - 1);
    }
    for (int arrow = NEXT_MONTH; arrow <= PREVIOUS_YEAR; ++arrow)
        DrawArrow(dc, s, arrow, s->pressed && s->pressedShown && s->pressedArrow == arrow);
    SelectObject(dc, oldFont);
    // DrawFocusRect inverts pixels, so it comes last, over a freshly filled background; drawing it
    // a second time would remove it.
    if (GetFocus() == hwnd)
        DrawFocusRect(dc, &client);
}

void LoadArrows(CalendarState* s)
{
    const int ids[4] = {OBM_LFARROW, OBM_RGARROW, OBM_LFARROWD, OBM_RGARROWD};
    for (int i = 0; i < 4; ++i)
        s->bitmaps[i] = LoadBitmap(NULL, MAKEINTRESOURCE(ids[i]));
    BITMAP info = {};
    // The left arrow's size is taken for all four bitmaps. If it fails to load, the size stays 0,
    // the arrow rectangles are empty and ArrowAt finds nothing.
    if (s->bitmaps[0] && GetObject(s->bitmaps[0], sizeof info, &info)) {
        s->bitmapWidth = info.bmWidth;
        s->bitmapHeight = info.bmHeight;
    }
}

// The order counts: the date before Rebuild, and the bitmaps before LayOut.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA* cs)
{
    // No constructor runs, but zeroed memory gives the mark list the same null pointer and count
    // as its initialisers. The block must be released with free.
    CalendarState* s = (CalendarState*)calloc(1, sizeof(CalendarState));
    // Without memory the window is still created, but a posted WM_CLOSE follows.
    if (!s) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    // Stored before LayOut, whose SetWindowPos sends messages back to this window.
    SetPropA(hwnd, g_calendarProp, s);
    int clockYear;
    s->today = TodayFromClock(&clockYear);
    if (HasToday(s)) {
        s->shown = s->today;
        // Until the host sends CALM_SETMINYEAR, the user cannot step back beyond January of the
        // current year.
        s->minYear = DateYear(s->today);
    } else {
        // A clock outside 1900-2027: the nearest end of the range is shown,
        // and the minimum year is the clock's year as near as it can be.
        bool late = clockYear > kCalendarLastYear;
        s->shown = late ? MakeDate(kCalendarYears - 1, 11, 31) : MakeDate(0, 0, 1);
        s->minYear = late ? kCalendarYears - 1 : 0;
    }
    SetDefaultColours(s);
    Rebuild(s);
    s->instance = cs->hInstance;
    LoadArrows(s);
    LayOut(hwnd, s);
    return 0;
}

// The property goes before the memory, so messages that arrive after WM_DESTROY find no state
// instead of a freed one.
void OnDestroy(HWND hwnd, CalendarState* s)
{
    ClearMarks(&s->marks);
    for (HBITMAP b : s->bitmaps)
        if (b)
            DeleteObject(b);
    RemovePropA(hwnd, g_calendarProp);
    free(s);
}

// Changes of the shown date after creation pass through here, which keeps cells in step with
// shown. It does not validate the date or notify the parent.
void ShowDate(HWND hwnd, CalendarState* s, PackedDate date)
{
    s->shown = date;
    Rebuild(s);
    Repaint(hwnd);
}

// Without a today (a clock outside 1900-2027) there is nowhere to go.
void ShowToday(HWND hwnd, CalendarState* s)
{
    if (HasToday(s))
        ShowDate(hwnd, s, s->today);
}

// A refused step returns the same date, so at a limit the key merely repaints. Keyboard moves send
// no CALN_SELECT, unlike clicks.
void OnKeyDown(HWND hwnd, CalendarState* s, WPARAM key)
{
    // The high bit of GetKeyState means the key is down, which makes the value negative.
    bool control = GetKeyState(VK_CONTROL) < 0;
    PackedDate d = s->shown;
    switch (key) {
    case VK_PRIOR: d = control ? StepYear(d, -1, s->minYear) : PreviousMonth(d, s->minYear); break;
    case VK_NEXT: d = control ? StepYear(d, 1, s->minYear) : NextMonth(d); break;
    case VK_LEFT: d = PreviousDay(d, s->minYear); break;
    case VK_RIGHT: d = NextDay(d); break;
    case VK_UP: d = PreviousWeek(d, s->minYear); break;
    case VK_DOWN: d = NextWeek(d); break;
    case VK_HOME: PostMessage(hwnd, CALM_GOTOTODAY, 0, 0); return;
    default: return;
    }
    ShowDate(hwnd, s, d);
}

int ArrowAt(const CalendarState* s, POINT p)
{
    const int order[4] = {PREVIOUS_MONTH, NEXT_MONTH, NEXT_YEAR, PREVIOUS_YEAR};
    for (int arrow : order)
        if (PtInRect(&s->arrows[arrow], p))
            return arrow;
    return NO_ARROW;
}

void OnCellPressed(HWND hwnd, CalendarState* s, int cell, bool doubleClick)
{
    int32_t value = s->cells[cell];
    PackedDate d = s->shown;
    if (value > 0) {
        d = MakeDate(DateYear(d), DateMonth(d), value);
    } else {
        // This may be a day the shown month lacks, such as 31 February for a click on 31 January.
        // That is harmless, as the month step cuts the day to the length of the month it arrives
        // in.
        PackedDate sameDay = MakeDate(DateYear(d), DateMonth(d), -value);
        PackedDate moved = cell / 7 >= 2 ? NextMonth(sameDay) : PreviousMonth(sameDay, s->minYear);
        // A month before the minimum year cannot be shown: the date stays.
        if (moved != sameDay)
            d = moved;
    }
    // The parent is notified even when the date stayed the same.
    ShowDate(hwnd, s, d);
    Notify(hwnd, doubleClick ? CALN_DBLCLK : CALN_SELECT);
}

// Windows replaces the second press of a quick pair with a double-click message; for an arrow both
// count as a press, so fast clicking keeps stepping.
void OnButtonDown(HWND hwnd, CalendarState* s, POINT p, bool doubleClick)
{
    SetFocus(hwnd);
    if (PtInRect(&s->grid, p)) {
        int cell = HitCell(p.x, p.y, s->cellWidth, s->cellHeight);
        if (cell >= 0)
            OnCellPressed(hwnd, s, cell, doubleClick);
        return;
    }
    int arrow = ArrowAt(s, p);
    if (arrow == NO_ARROW)
        return;
    // Capture brings the button release here even when the pointer has left the window.
    SetCapture(hwnd);
    s->pressed = true;
    s->pressedArrow = arrow;
    s->pressedShown = true;
    InvalidateRect(hwnd, &s->arrows[arrow], FALSE);
}

void OnMouseMove(HWND hwnd, CalendarState* s, POINT p)
{
    if (!s->pressed)
        return;
    bool inside = PtInRect(&s->arrows[s->pressedArrow], p) != FALSE;
    // Repaints only when the pointer crosses the arrow's edge, not on each move.
    if (inside != s->pressedShown) {
        s->pressedShown = inside;
        InvalidateRect(hwnd, &s->arrows[s->pressedArrow], FALSE);
    }
}

void OnButtonUp(HWND hwnd, CalendarState* s, POINT p)
{
    if (!s->pressed)
        return;
    ReleaseCapture();
    // Kept in a local, since the field is reset before the arrow is redrawn in its normal state.
    int arrow = s->pressedArrow;
    s->pressed = false;
    s->pressedArrow = NO_ARROW;
    InvalidateRect(hwnd, &s->arrows[arrow], FALSE);
    // Letting go outside the arrow cancels the press.
    if (!PtInRect(&s->arrows[arrow], p))
        return;
    PackedDate d = s->shown;
    switch (arrow) {
    case NEXT_MONTH: d = NextMonth(d); break;
    case PREVIOUS_MONTH: d = PreviousMonth(d, s->minYear); break;
    case NEXT_YEAR: d = StepYear(d, 1, s->minYear); break;
    case PREVIOUS_YEAR:
        // StepYear raises a year below the minimum up to it. If a host set the minimum to 2024
        // while 2020 is shown, stepping back would jump forward to 2024 without this test.
        if (DateYear(d) > s->minYear)
            d = StepYear(d, -1, s->minYear);
        break;
    default: break;
    }
    // At a limit nothing changed, so the parent hears nothing.
    if (d == s->shown)
        return;
    ShowDate(hwnd, s, d);
    Notify(hwnd, CALN_SELECT);
}

LRESULT OnPrivate(HWND hwnd, CalendarState* s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CALM_GETDATE:
        // The host gets a pointer into the state: it follows later changes and is valid until the
        // window is destroyed.
        return (LRESULT)&s->shown;
    case CALM_SETDATE: {
        const PackedDate* date = (const PackedDate*)lParam;
        // A date the month tables do not hold is refused.
        if (!date || !IsValidDate(*date))
            return -1;
        // The minimum year is not applied to a date set by the host, and no notification is sent.
        ShowDate(hwnd, s, *date);
        return 0;
    }
    case CALM_GETTODAY:
        return (LRESULT)&s->today;
    case CALM_MARKDATE: {
        const CalendarMark* mark = (const CalendarMark*)lParam;
        // Non-zero wParam adds the mark; zero removes the given mark or, with a null pointer, all
        // of them.
        if (wParam) {
            if (mark)
                AddMark(&s->marks, *mark);
        } else if (mark) {
            RemoveMark(&s->marks, *mark);
        } else {
            ClearMarks(&s->marks);
        }
        Repaint(hwnd);
        return 0;
    }
    case CALM_SETCOLOR:
        // Resets all colours to the defaults; lParam is ignored.
        if (wParam == CAL_ALLCOLORS)
            SetDefaultColours(s);
        else if (wParam < kColours)
            s->colours[wParam] = (COLORREF)lParam;
        Repaint(hwnd);
        return 0;
    case CALM_SETMINYEAR:
        // Takes a full year and stores its offset from 1900. Years outside the range are ignored,
        // and the shown date does not move.
        if (wParam >= (WPARAM)kCalendarYearBase && wParam <= (WPARAM)kCalendarLastYear)
            s->minYear = (int)wParam - kCalendarYearBase;
        return 0;
    case CALM_GOTOTODAY:
        ShowToday(hwnd, s);
        return 0;
    default:
        return 0;
    }
}

}  // namespace

extern "C" LRESULT CALLBACK CalWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return OnCreate(hwnd, (const CREATESTRUCTA*)lParam);
    CalendarState* s = State(hwnd);
    // Windows sends some messages, such as WM_NCCREATE, before WM_CREATE has stored a state.
    if (!s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_DESTROY:
        OnDestroy(hwnd, s);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even for a hidden window; otherwise the area stays invalid
        // and WM_PAINT keeps coming.
        HDC dc = BeginPaint(hwnd, &ps);
        if (IsWindowVisible(hwnd))
            PaintCalendar(hwnd, dc, s);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintCalendar(hwnd, (HDC)wParam, s);
        return 0;
    case WM_SETFONT:
        s->font = (HFONT)wParam;
        // A new font changes the cell size and with it the size of the window.
        LayOut(hwnd, s);
        if (LOWORD(lParam))
            Repaint(hwnd);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        DrawFocusAroundClient(hwnd);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this keeps the arrow keys for the calendar instead of moving the focus.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKeyDown(hwnd, s, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(hwnd, s, MousePoint(lParam), false);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnButtonDown(hwnd, s, MousePoint(lParam), true);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(hwnd, s, MousePoint(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(hwnd, s, MousePoint(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        ShowToday(hwnd, s);
        return 0;
    case CALM_GETDATE:
    case CALM_SETDATE:
    case CALM_GETTODAY:
    case CALM_MARKDATE:
    case CALM_SETCOLOR:
    case CALM_SETMINYEAR:
    case CALM_GOTOTODAY:
        return OnPrivate(hwnd, s, message, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

bool RegisterCalendarClass(HINSTANCE module)
{
    if (!RegisterControlClass(module, 2000, 50, CS_GLOBALCLASS | CS_DBLCLKS, CalWndProc, 0,
                              &g_calendarRegistered))
        return false;
    char first[16], sunday[16];
    LoadLibraryString(2012, first, sizeof first);
    LoadLibraryString(2013, sunday, sizeof sunday);
    // Any difference between the two strings, ignoring case, starts the week on Monday. The flag
    // is global, so it applies to each calendar.
    g_mondayFirst = lstrcmpiA(first, sunday) != 0;
    return true;
}
