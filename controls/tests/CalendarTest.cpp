/*
 * Drives a real calendar window through messages and key presses, then checks the date it reports,
 * the notifications its parent records and the pixels it paints. The fixture fixes the clock on 10
 * March 1998 and creates the calendar under a recording host; host.Take hands over what was
 * recorded, so each call covers only what happened since the one before. CalendarGeometry repeats
 * the control's layout, and both clicks and pixel checks get their coordinates from it, so a
 * change of layout in the control needs the same change there. OEMRESOURCE has to be defined
 * before windows.h is read, otherwise OBM_RGARROW is missing.
 */
#define OEMRESOURCE
#include "TestHost.h"

namespace {

DWORD D(int year, int month, int day)
{
    // Packed by hand, so these tests check the message format itself and not the library's own
    // packing.
    return (DWORD)((month - 1) | day << 4 | (year - 1900) << 9);
}

// The calendar's cells as it lays them out for its font.
struct CalendarGeometry {
    int cw, ch;
    // The rectangle lies inside its grid slot, three pixels in from each side and two from the
    // top. Row -1 is the row of initials. For cw = 20 and ch = 16, row 0 column 0 is 3, 20 to 17,
    // 34.
    RECT Cell(int row, int column) const
    {
        RECT r;
        r.left = cw * column + 3;
        r.top = ch * (row + 1) + 4;
        r.right = r.left + cw - 6;
        r.bottom = r.top + ch - 2;
        return r;
    }
    LPARAM CellPoint(int row, int column) const
    {
        RECT r = Cell(row, column);
        return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

CalendarGeometry Geometry(HFONT font)
{
    HDC dc = GetDC(NULL);
    // With no font set, the control is expected to measure the system font.
    HGDIOBJ old = SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // The font is taken out of the device context before release, because the caller deletes it
    // later and a selected font must not be deleted.
    SelectObject(dc, old);
    ReleaseDC(NULL, dc);
    return CalendarGeometry{tm.tmMaxCharWidth + 8, tm.tmHeight + 4};
}

class CalendarTest : public ::testing::Test {
protected:
    // Members are built in the order of declaration: the clock has to be fixed before the calendar
    // exists, since the calendar takes its first date from it, and the host has to exist before
    // its child.
    FixedClock fixed{1998, 3, 10, 12, 0, 0};   // a Tuesday; March 1998 begins on a Sunday
    Host host;
    HWND calendar = host.Create(QUILLET_CALENDAR_CLASS, "", 0, 10, 10, 50, 50, 21);
    CalendarGeometry g = Geometry(NULL);

    // The message answers with a pointer, which is read at once, before another message can change
    // what it points to.
    DWORD Shown() { return *(const DWORD*)SendMessageA(calendar, CALM_GETDATE, 0, 0); }
    // A failed ASSERT leaves only this helper and not the test that called it, so the test goes on
    // with the old date shown.
    void Show(DWORD date) { ASSERT_EQ(0, SendMessageA(calendar, CALM_SETDATE, 0, (LPARAM)&date)); }
    // A real key press with the focus on the calendar.
    void Key(WORD key, bool control = false) { ASSERT_TRUE(PressKey(calendar, key, control)) << key; }
};

TEST_F(CalendarTest, TodayComesFromTheClockAndSizesFollowTheFont)
{
    EXPECT_EQ(D(1998, 3, 10), Shown());
    EXPECT_EQ(D(1998, 3, 10), *(const DWORD*)SendMessageA(calendar, CALM_GETTODAY, 0, 0));
    RECT r;
    GetWindowRect(calendar, &r);
    EXPECT_EQ(7 * g.cw + 4, r.right - r.left);
    // Nine rows: one of initials, six of days and two of arrows, one for the months and one for
    // the years. The 50 by 50 asked for at creation does not count.
    EXPECT_EQ(9 * g.ch + 4, r.bottom - r.top);

    HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessageA(calendar, WM_SETFONT, (WPARAM)font, TRUE);
    CalendarGeometry big = Geometry(font);
    GetWindowRect(calendar, &r);
    EXPECT_EQ(7 * big.cw + 4, r.right - r.left);
    EXPECT_EQ(9 * big.ch + 4, r.bottom - r.top);
    EXPECT_EQ(10, r.left);   // the position stays
    // The window still uses the font, so it has to go first.
    DestroyWindow(calendar);
    DeleteObject(font);
}

TEST_F(CalendarTest, HostileDatesAreRefused)
{
    // Month indexes 12 and 15 fit their four bits but name no month; the others are days that
    // their months do not have.
    const DWORD hostile[] = {(DWORD)(12 | 5 << 4 | 98 << 9), (DWORD)(15 | 5 << 4 | 98 << 9),
                             D(1998, 3, 0), D(1998, 2, 29), D(1998, 4, 31)};
    for (DWORD date : hostile) {
        EXPECT_EQ(-1, SendMessageA(calendar, CALM_SETDATE, 0, (LPARAM)&date)) << std::hex << date;
        EXPECT_EQ(D(1998, 3, 10), Shown());
    }
    EXPECT_EQ(-1, SendMessageA(calendar, CALM_SETDATE, 0, 0));
    Capture shot(calendar, 400, 400);   // and it still paints
    // Only the low 16 bits are judged. The bits above them neither cause a refusal nor get lost.
    DWORD high = D(2000, 2, 29) | 0x50000;
    EXPECT_EQ(0, SendMessageA(calendar, CALM_SETDATE, 0, (LPARAM)&high));
    EXPECT_EQ(high, Shown());   // host bits are kept as they came
}

// A key pressed on a shown date, and the date it leaves shown.
struct KeyStep {
    DWORD from;
    WORD key;
    bool control;
    DWORD to;
};

// The minimum year here is 1998, the year of the fixed clock. Expected dates equal to the starting
// ones mean that the step was refused or, for the End key, that the key has no effect.
TEST_F(CalendarTest, KeysStepTheDateAndNeverNotify)
{
    const KeyStep cases[] = {
        {D(1999, 1, 1), VK_LEFT, false, D(1998, 12, 31)},
        {D(1998, 1, 1), VK_LEFT, false, D(1998, 1, 1)},     // the minimum year is 1998
        {D(1998, 1, 20), VK_PRIOR, false, D(1998, 1, 20)},
        {D(1998, 6, 6), VK_PRIOR, true, D(1998, 6, 6)},
        {D(2000, 2, 29), VK_NEXT, true, D(2001, 2, 28)},
        {D(2000, 1, 31), VK_NEXT, false, D(2000, 2, 29)},
        {D(1998, 12, 30), VK_RIGHT, false, D(1998, 12, 31)},
        {D(1999, 3, 3), VK_UP, false, D(1999, 2, 24)},
        {D(1999, 12, 29), VK_DOWN, false, D(2000, 1, 5)},
        {D(2027, 5, 5), VK_NEXT, true, D(2027, 5, 5)},      // no year after 2027
        {D(2027, 12, 9), VK_NEXT, false, D(2027, 12, 9)},   // nor a month after December 2027
        {D(2027, 12, 31), VK_RIGHT, false, D(2027, 12, 31)},
        {D(2027, 12, 29), VK_DOWN, false, D(2027, 12, 31)},
        {D(2005, 5, 5), VK_END, false, D(2005, 5, 5)},
        {D(2005, 5, 5), VK_HOME, false, D(1998, 3, 10)},
    };
    for (const auto& c : cases) {
        Show(c.from);
        Key(c.key, c.control);
        EXPECT_EQ(c.to, Shown()) << std::hex << c.from << " key " << std::dec << c.key;
    }
    // The parent hears of clicks only; a program that follows the keyboard has to ask for the
    // date.
    EXPECT_TRUE(host.Take().empty());
    // In a dialog this answer brings the arrow keys to the calendar instead of moving the focus.
    EXPECT_EQ(DLGC_WANTARROWS, SendMessageA(calendar, WM_GETDLGCODE, 0, 0));
}

TEST_F(CalendarTest, StepsBeforeNineteenHundredAreRefused)
{
    // The message takes the full year, not the count from 1900 used inside the packed date.
    SendMessageA(calendar, CALM_SETMINYEAR, 1900, 0);
    const KeyStep cases[] = {
        {D(1900, 6, 6), VK_PRIOR, true, D(1900, 6, 6)},   // Ctrl+Page Up in the minimum year
        {D(1900, 1, 20), VK_PRIOR, false, D(1900, 1, 20)},
        {D(1900, 1, 1), VK_LEFT, false, D(1900, 1, 1)},
        {D(1900, 1, 3), VK_UP, false, D(1900, 1, 1)},      // the week stops at the first day
    };
    for (const auto& c : cases) {
        Show(c.from);
        Key(c.key, c.control);
        EXPECT_EQ(c.to, Shown()) << std::hex << c.from;
    }
}

TEST_F(CalendarTest, MinimumYearOutsideTheFieldIsIgnored)
{
    // The year field covers 1900 to 2027. Had 1899 been taken, the step left from 1 January 1998
    // would succeed.
    SendMessageA(calendar, CALM_SETMINYEAR, 2028, 0);
    SendMessageA(calendar, CALM_SETMINYEAR, 1899, 0);
    Show(D(1998, 1, 1));
    Key(VK_LEFT);
    EXPECT_EQ(D(1998, 1, 1), Shown());
    SendMessageA(calendar, CALM_SETMINYEAR, 1990, 0);
    // The refused step left 1 January 1998 shown, so the same key now crosses into 1997, which
    // 1990 permits.
    Key(VK_LEFT);
    EXPECT_EQ(D(1997, 12, 31), Shown());
}

TEST_F(CalendarTest, ClicksOnCellsSelectAndNotifyOnce)
{
    // March 1998 starts on a Sunday: row 1 holds 1-7, row 0 the end of February.
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, g.CellPoint(2, 3));
    // Row 2 column 3 is cell 17, and 1 March is in cell 7, so this is the 11th. The press selects
    // and notifies; the release adds nothing.
    SendMessageA(calendar, WM_LBUTTONUP, 0, g.CellPoint(2, 3));
    EXPECT_EQ(D(1998, 3, 11), Shown());
    std::vector<Recorded> log = host.Take();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ((UINT)WM_COMMAND, log[0].message);
    // The low word carries the control's id, the high word the notification code, as with the
    // system's own controls.
    EXPECT_EQ(MAKEWPARAM(21, CALN_SELECT), log[0].wParam);
    EXPECT_EQ((LPARAM)calendar, log[0].lParam);

    // Cell 21 is the 15th. The double click is reported by its own code alone, without a
    // CALN_SELECT beside it.
    SendMessageA(calendar, WM_LBUTTONDBLCLK, MK_LBUTTON, g.CellPoint(3, 0));
    EXPECT_EQ(D(1998, 3, 15), Shown());
    log = host.Take();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(MAKEWPARAM(21, CALN_DBLCLK), log[0].wParam);

    Show(D(1999, 3, 10));   // row 0 shows 21-27 February 1999
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, g.CellPoint(0, 6));
    EXPECT_EQ(D(1999, 2, 27), Shown());
    // The click before turned the grid to February 1999, whose 28th is in cell 35, so cell 41 is 6
    // March.
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, g.CellPoint(5, 6));   // February's grid ends on 6 March
    EXPECT_EQ(D(1999, 3, 6), Shown());
    EXPECT_EQ(2u, host.Take().size());

    Show(D(1998, 1, 10));   // January of the minimum year: December cannot be shown
    // Cell 0 is 28 December 1997, before the minimum year, so the click neither selects nor
    // notifies.
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, g.CellPoint(0, 0));
    EXPECT_EQ(D(1998, 1, 10), Shown());

    // The right button goes to today wherever it is pressed; the cell under the pointer does not
    // matter.
    SendMessageA(calendar, WM_RBUTTONDOWN, MK_RBUTTON, g.CellPoint(0, 0));
    EXPECT_EQ(D(1998, 3, 10), Shown());
}

TEST_F(CalendarTest, ArrowsStepOnReleaseInsideOnly)
{
    BITMAP arrow;
    // The arrows are system bitmaps whose size depends on the display, so the points to click are
    // worked out from the measured size.
    HBITMAP bitmap = LoadBitmap(NULL, MAKEINTRESOURCE(OBM_RGARROW));
    GetObject(bitmap, sizeof arrow, &arrow);
    DeleteObject(bitmap);
    int gridBottom = g.ch + 2 + 6 * g.ch, gridRight = 7 * g.cw;
    // The right-hand arrows are reached from the right edge, a pixel inside the bitmap and half
    // way down it. The year arrows sit one row height below the month arrows.
    LPARAM nextMonth = Point(gridRight + 2 - arrow.bmWidth + 1, gridBottom + 1 + arrow.bmHeight / 2);
    LPARAM nextYear = Point(gridRight + 2 - arrow.bmWidth + 1, gridBottom + 1 + g.ch + arrow.bmHeight / 2);
    LPARAM previousYear = Point(3, gridBottom + 1 + g.ch + arrow.bmHeight / 2);

    // Pressing only arms the arrow; the date changes when the button comes up over it.
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, nextMonth);
    SendMessageA(calendar, WM_LBUTTONUP, 0, nextMonth);
    EXPECT_EQ(D(1998, 4, 10), Shown());
    EXPECT_EQ(1u, host.Take().size());

    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, nextYear);
    SendMessageA(calendar, WM_MOUSEMOVE, MK_LBUTTON, Point(1, 1));
    SendMessageA(calendar, WM_LBUTTONUP, 0, Point(1, 1));   // released outside
    EXPECT_EQ(D(1998, 4, 10), Shown());
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, nextYear);
    SendMessageA(calendar, WM_LBUTTONUP, 0, nextYear);
    EXPECT_EQ(D(1999, 4, 10), Shown());
    // The first press goes from 1999 back to 1998, the second would pass the minimum year and is
    // refused.
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, previousYear);
    SendMessageA(calendar, WM_LBUTTONUP, 0, previousYear);
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, previousYear);
    SendMessageA(calendar, WM_LBUTTONUP, 0, previousYear);   // already the minimum year
    EXPECT_EQ(D(1998, 4, 10), Shown());
    // One year forward and one back; the release outside and the refused step leave no
    // notification.
    EXPECT_EQ(2u, host.Take().size());   // only the changes notify
}

TEST_F(CalendarTest, PaintsSelectionMarksAndToday)
{
    const COLORREF grey = RGB(200, 200, 200);
    // Colour 0 is the background and colour 4 the frame of marked days.
    SendMessageA(calendar, CALM_SETCOLOR, 0, grey);
    SendMessageA(calendar, CALM_SETCOLOR, 4, RGB(0, 128, 0));
    SendMessageA(calendar, CALM_SETCOLOR, 9, RGB(1, 2, 3));   // no such colour: ignored
    // A mark travels as two DWORDs, the packed date and the kind: 0 for that day alone, 1 for that
    // day and later, 2 for its weekday. A wParam of 1 adds it.
    DWORD mark[2] = {D(1998, 3, 20), 0};
    SendMessageA(calendar, CALM_MARKDATE, 1, (LPARAM)mark);
    DWORD weekly[2] = {D(1998, 4, 2), 2};   // every Thursday
    SendMessageA(calendar, CALM_MARKDATE, 1, (LPARAM)weekly);
    Show(D(1998, 3, 10));
    {
        Capture shot(calendar, 400, 400);
        // Samples the middle of the cell's left edge, where a mark's frame runs and the digits do
        // not reach.
        auto edge = [&](int row, int column) {
            RECT c = g.Cell(row, column);
            return shot.At(c.left, (c.top + c.bottom) / 2);
        };
        EXPECT_EQ(RGB(0, 128, 0), edge(3, 5));   // 20 March: the mark's frame
        EXPECT_EQ(RGB(0, 128, 0), edge(3, 4));   // 19 March, a Thursday
        // The mark's date is 2 April, yet an earlier Thursday of a neighbouring month carries the
        // frame too.
        EXPECT_EQ(RGB(0, 128, 0), edge(0, 4));   // 26 February, a Thursday of the month before
        EXPECT_EQ(grey, edge(3, 6));              // 21 March: nothing
        RECT tenth = g.Cell(2, 2);
        // Inverting the grey background gives 255 - 200 = 55 in each channel.
        EXPECT_EQ(RGB(55, 55, 55), shot.At(tenth.left + 1, tenth.top + 1));   // selected: inverted
        // Today's frame runs outside the cell's rectangle, two pixels to its left, so it does not
        // cover a mark's frame.
        EXPECT_EQ(RGB(255, 255, 255), shot.At(tenth.left - 2, (tenth.top + tenth.bottom) / 2));   // today
    }
    // A wParam of 0 without a record removes the whole list, not one mark.
    SendMessageA(calendar, CALM_MARKDATE, 0, 0);   // all marks gone
    Show(D(1998, 4, 10));                          // another month: no today frame
    Capture shot(calendar, 400, 400);
    RECT c = g.Cell(3, 5);
    EXPECT_EQ(grey, shot.At(c.left, (c.top + c.bottom) / 2));
    // April 1998 begins in cell 3, so the 10th is in cell 12. It shares its day number with today
    // but not its month.
    RECT tenth = g.Cell(1, 5);   // 10 April 1998, selected
    EXPECT_EQ(RGB(55, 55, 55), shot.At(tenth.left + 1, tenth.top + 1));
    EXPECT_EQ(grey, shot.At(tenth.left - 2, (tenth.top + tenth.bottom) / 2));
}

TEST_F(CalendarTest, JanuaryTwentyTwentyEightIsMarkedFromTheLastMonthOn)
{
    const COLORREF grey = RGB(200, 200, 200), green = RGB(0, 128, 0);
    SendMessageA(calendar, CALM_SETCOLOR, 0, grey);
    SendMessageA(calendar, CALM_SETCOLOR, 4, green);
    DWORD single[2] = {D(1900, 1, 1), 0};   // what a wrapped 1 January 2028 would be
    SendMessageA(calendar, CALM_MARKDATE, 1, (LPARAM)single);
    Show(D(2027, 12, 5));   // a Wednesday first: cells 34-41 are 1-8 January 2028
    auto edge = [&](const Capture& shot, int cell) {
        RECT c = g.Cell(cell / 7, cell % 7);
        return shot.At(c.left, (c.top + c.bottom) / 2);
    };
    {
        Capture shot(calendar, 400, 400);
        EXPECT_EQ(grey, edge(shot, 34));
    }
    // December 2027 begins in cell 3, which puts the 19th in cell 21 and the 20th in cell 22, on
    // either side of the mark's start.
    DWORD from[2] = {D(2027, 12, 20), 1};
    SendMessageA(calendar, CALM_MARKDATE, 1, (LPARAM)from);
    Capture shot(calendar, 400, 400);
    EXPECT_EQ(grey, edge(shot, 21));    // 19 December
    EXPECT_EQ(green, edge(shot, 22));   // 20 December
    EXPECT_EQ(green, edge(shot, 34));   // 1 January 2028
    EXPECT_EQ(green, edge(shot, 41));
}

// The clock outside the years the packed date holds.
TEST(CalendarClock, OutsideTheRangeThereIsNoToday)
{
    const struct {
        int year, month, day;
        DWORD shown;
    } cases[] = {
        {2028, 1, 1, D(2027, 12, 31)},
        {2100, 7, 14, D(2027, 12, 31)},
        {1899, 12, 31, D(1900, 1, 1)},
    };
    for (const auto& c : cases) {
        FixedClock fixed(c.year, c.month, c.day, 9, 0, 0);
        Host host;
        HWND calendar = host.Create(QUILLET_CALENDAR_CLASS, "", 0, 10, 10, 50, 50, 21);
        auto shown = [&] { return *(const DWORD*)SendMessageA(calendar, CALM_GETDATE, 0, 0); };
        // A date of 0 has day 0, which no real day has, so a program can tell that there is no
        // today.
        EXPECT_EQ(0u, *(const DWORD*)SendMessageA(calendar, CALM_GETTODAY, 0, 0)) << c.year;
        EXPECT_EQ(c.shown, shown()) << c.year;

        // Going to today has nowhere to go; the minimum year is the nearest end.
        SendMessageA(calendar, CALM_GOTOTODAY, 0, 0);
        SendMessageA(calendar, WM_RBUTTONDOWN, MK_RBUTTON, Point(5, 5));
        ASSERT_TRUE(PressKey(calendar, VK_HOME));
        EXPECT_EQ(c.shown, shown()) << c.year;
        ASSERT_TRUE(PressKey(calendar, VK_PRIOR, true));
        // The early case is left out because forward steps from 1 January 1900 are allowed and
        // would change the date.
        if (c.year > 2027) {
            ASSERT_TRUE(PressKey(calendar, VK_NEXT, true));
            ASSERT_TRUE(PressKey(calendar, VK_NEXT));
        }
        EXPECT_EQ(c.shown, shown()) << c.year;

        // Neither the selected day nor any other carries today's frame.
        SendMessageA(calendar, CALM_SETCOLOR, 0, RGB(200, 200, 200));
        CalendarGeometry g = Geometry(NULL);
        int32_t cell = 0;
        Capture shot(calendar, 400, 400);
        for (int i = 0; i < 42; ++i) {
            RECT r = g.Cell(i / 7, i % 7);
            // The selected day is found by its inverted corner. December 2027 begins in cell 3, so
            // the 31st is in cell 33; January 1900 begins in cell 8.
            if (shot.At(r.left + 1, r.top + 1) == RGB(55, 55, 55))
                cell = i;   // the inverted, selected day
            EXPECT_EQ(RGB(200, 200, 200), shot.At(r.left - 2, (r.top + r.bottom) / 2)) << c.year << " cell " << i;
        }
        EXPECT_EQ(c.year > 2027 ? 33 : 8, cell) << c.year;   // 31 December 2027, 1 January 1900
        EXPECT_TRUE(host.Take().empty());
    }
}

TEST_F(CalendarTest, InitialsStartOnSunday)
{
    SendMessageA(calendar, CALM_SETCOLOR, 0, RGB(200, 200, 200));
    Capture shot(calendar, 400, 400);
    // The same letters drawn by the system in the initials' colour.
    Capture expected(NULL, 400, 400);
    HBRUSH grey = CreateSolidBrush(RGB(200, 200, 200));
    RECT all = {0, 0, 400, 400};
    FillRect(expected.dc(), &all, grey);
    DeleteObject(grey);
    SelectObject(expected.dc(), GetStockObject(SYSTEM_FONT));
    // An opaque background would paint a box behind each letter and spoil the grey that the
    // calendar shows there.
    SetBkMode(expected.dc(), TRANSPARENT);
    SetTextColor(expected.dc(), RGB(255, 0, 0));
    const char* letters = "SMTWTFS";
    int differences = 0, inked = 0;
    for (int c = 0; c < 7; ++c) {
        RECT cell = g.Cell(-1, c);
        char letter[2] = {letters[c], 0};
        DrawTextA(expected.dc(), letter, 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        for (int y = cell.top; y < cell.bottom - 2; ++y)   // above the separator line
            for (int x = cell.left; x < cell.right; ++x) {
                differences += shot.At(x, y) != expected.At(x, y);
                inked += expected.At(x, y) == RGB(255, 0, 0);
            }
    }
    // Two pictures without letters would also agree, so some red pixels are required before the
    // comparison counts.
    EXPECT_GT(inked, 30);
    EXPECT_EQ(0, differences);
}

TEST_F(CalendarTest, MondayFirstShiftsTheGrid)
{
    Hooks()->setMondayFirst(TRUE);
    HWND monday = host.Create(QUILLET_CALENDAR_CLASS, "", 0, 300, 10, 50, 50, 22);
    // The setting belongs to the whole library, so it is put back at once. The new calendar keeps
    // Monday first all the same, which shows that it took the setting when it was created.
    Hooks()->setMondayFirst(FALSE);
    SendMessageA(monday, WM_LBUTTONDOWN, MK_LBUTTON, g.CellPoint(1, 0));
    DWORD shownMonday = *(const DWORD*)SendMessageA(monday, CALM_GETDATE, 0, 0);
    // With Monday first, 1 March 1998 is in cell 6 and the 2nd in cell 7; the calendar made before
    // the change still has the 1st there.
    EXPECT_EQ(D(1998, 3, 2), shownMonday);   // 1 March is a Sunday, last in row 0
    SendMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, g.CellPoint(1, 0));
    EXPECT_EQ(D(1998, 3, 1), Shown());
}

}  // namespace
