/*
 * Checks the calendar's date arithmetic without a window: packing and validity, the 42-cell month
 * grid, steps by day, week, month and year, marks, and the cell under a point. Tables of cases run
 * through one loop each, and the dates in them are built by D and turned back into text by Show,
 * so a failure reads as a date. The grid's cell values feed the later tests: BuildMonthGrid fills
 * them, then CellDate and IsCellMarked take a cell's index together with its value. The two ends
 * of the year field, 1900 and 2027, get cases of their own because a day beyond them cannot be
 * packed.
 */
#include "CalendarDates.h"

#include <gtest/gtest.h>

namespace {

// Dates as people write them: year, month 1-12, day.
PackedDate D(int year, int month, int day)
{
    // MakeDate counts years from 1900 and months from 0, so 10 March 1998 goes in as 98, 2, 10.
    return MakeDate(year - 1900, month - 1, day);
}

std::string Show(PackedDate d)
{
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d", DateYear(d) + 1900, DateMonth(d) + 1, DateDay(d));
    return text;
}

TEST(CalendarDates, PackedLayout)
{
    PackedDate d = D(1998, 3, 10);
    // 2 + 160 + 50176 = 50338. The day lies above the month, so within one year packed values do
    // not sort by date: 1 December 1998 packs lower than 10 March 1998.
    EXPECT_EQ(2u | 10u << 4 | 98u << 9, d);
    EXPECT_TRUE(IsValidDate(d));
    // Four bits hold months up to 15, so 12 to 15 survive packing and have to be refused by the
    // validity check.
    EXPECT_FALSE(IsValidDate(MakeDate(100, 12, 1)));   // month 13
    EXPECT_FALSE(IsValidDate(MakeDate(100, 15, 1)));
    EXPECT_FALSE(IsValidDate(D(2001, 2, 29)));
    EXPECT_FALSE(IsValidDate(D(2001, 2, 0)));
    EXPECT_TRUE(IsValidDate(D(2000, 2, 29)));
    // Weekdays count from Sunday as 0: Thursday is 4, Monday 1 and Friday 5. An impossible month
    // gives -1, which equals no weekday.
    EXPECT_EQ(4, DateWeekday(D(1970, 1, 1)));
    EXPECT_EQ(1, DateWeekday(D(1900, 1, 1)));
    EXPECT_EQ(5, DateWeekday(D(2027, 12, 31)));
    EXPECT_EQ(-1, DateWeekday(MakeDate(100, 13, 1)));
}

// Positive cells are days of the shown month, negative ones belong to its neighbours. In these
// cases a 1st in columns 0 to 2 moves down to row 1, while one in columns 3, 5 or 6 stays in row
// 0, so some days of the month before are visible in each.
TEST(CalendarDates, GridTable)
{
    struct Case {
        PackedDate shown;
        bool mondayFirst;
        int firstCell;       // cell of the 1st
        int leadingFrom;     // value of cell 0 (negated day of the month before)
        int lastDayCell;
    } cases[] = {
        {D(1998, 2, 10), false, 7, -25, 34},   // 1 Feb 1998 is a Sunday: row 1
        {D(1998, 2, 10), true, 6, -26, 33},    // Monday first: Sunday is column 6 of row 0
        {D(1998, 12, 5), false, 9, -22, 39},   // Tuesday: row 1 column 2; from 30 down
        {D(2000, 3, 1), false, 3, -27, 33},    // Wednesday; February 2000 has 29 days
        {D(1999, 3, 1), false, 8, -21, 38},    // Monday: row 1; February 1999 has 28
        {D(1999, 1, 1), false, 5, -27, 35},    // Friday; December has 31
    };
    for (const Case& c : cases) {
        int32_t cells[kGridCells];
        BuildMonthGrid(c.shown, c.mondayFirst, cells);
        EXPECT_EQ(1, cells[c.firstCell]) << Show(c.shown);
        EXPECT_EQ(c.leadingFrom, cells[0]) << Show(c.shown);
        // The days after the month restart at -1. This index stays inside the grid: a 31-day month
        // starting at cell 9 ends at cell 39, leaving 40 and 41.
        EXPECT_EQ(-1, cells[c.lastDayCell + 1]) << Show(c.shown);
        EXPECT_EQ(CalendarMonthLength(DateYear(c.shown), DateMonth(c.shown)), cells[c.lastDayCell]);
        // Days are negated, so a rising day is a falling value: February 1998 opens with -25 in
        // cell 0 and reaches -31 in cell 6.
        for (int i = 1; i < c.firstCell; ++i)
            EXPECT_EQ(cells[i - 1] - 1, cells[i]) << "leading days count down to the last day";
        for (int i = c.lastDayCell + 2; i < kGridCells; ++i)
            EXPECT_EQ(cells[i - 1] - 1, cells[i]);
    }
    int32_t december[kGridCells];
    BuildMonthGrid(D(1998, 12, 5), false, december);
    // The 1st is in cell 9, so cell 8 holds the last day of the month before.
    EXPECT_EQ(-30, december[8]);   // November's length
}

TEST(CalendarDates, StepTable)
{
    // The minimum year is in the packed form, counted from 1900; the cases with 0 allow steps down
    // to 1900 itself.
    const int min1998 = 98;
    struct Case {
        const char* name;
        // The forward steps take no minimum year, so captureless lambdas give both kinds of step
        // one signature that fits a plain function pointer.
        PackedDate (*step)(PackedDate, int);
        PackedDate from;
        int minYear;
        PackedDate to;
    } cases[] = {
        {"left on 1 Jan", [](PackedDate d, int m) { return PreviousDay(d, m); }, D(1999, 1, 1), min1998, D(1998, 12, 31)},
        {"left on 1 Jan of the minimum year", [](PackedDate d, int m) { return PreviousDay(d, m); }, D(1998, 1, 1), min1998, D(1998, 1, 1)},
        {"left on 1 Mar", [](PackedDate d, int m) { return PreviousDay(d, m); }, D(2000, 3, 1), min1998, D(2000, 2, 29)},
        {"right on 31 Dec", [](PackedDate d, int) { return NextDay(d); }, D(1998, 12, 31), min1998, D(1999, 1, 1)},
        {"page up in January of the minimum year", [](PackedDate d, int m) { return PreviousMonth(d, m); }, D(1998, 1, 20), min1998, D(1998, 1, 20)},
        {"page up cuts the day", [](PackedDate d, int m) { return PreviousMonth(d, m); }, D(1999, 3, 31), min1998, D(1999, 2, 28)},
        {"page down in December", [](PackedDate d, int) { return NextMonth(d); }, D(1998, 12, 31), min1998, D(1999, 1, 31)},
        {"ctrl page up in the minimum year", [](PackedDate d, int m) { return StepYear(d, -1, m); }, D(1998, 6, 6), min1998, D(1998, 6, 6)},
        {"ctrl page down on 29 Feb", [](PackedDate d, int m) { return StepYear(d, 1, m); }, D(2000, 2, 29), min1998, D(2001, 2, 28)},
        {"ctrl page down in 2027 is refused", [](PackedDate d, int m) { return StepYear(d, 1, m); }, D(2027, 5, 5), min1998, D(2027, 5, 5)},
        {"ctrl page up in 1900 is refused", [](PackedDate d, int m) { return StepYear(d, -1, m); }, D(1900, 5, 5), 0, D(1900, 5, 5)},
        {"page down in December 2027 is refused", [](PackedDate d, int) { return NextMonth(d); }, D(2027, 12, 9), min1998, D(2027, 12, 9)},
        {"page down in November 2027", [](PackedDate d, int) { return NextMonth(d); }, D(2027, 11, 30), min1998, D(2027, 12, 30)},
        {"right on 31 Dec 2027 is refused", [](PackedDate d, int) { return NextDay(d); }, D(2027, 12, 31), min1998, D(2027, 12, 31)},
        {"down a week stops at 31 Dec 2027", [](PackedDate d, int) { return NextWeek(d); }, D(2027, 12, 28), min1998, D(2027, 12, 31)},
        {"left on 1 Jan 1900", [](PackedDate d, int m) { return PreviousDay(d, m); }, D(1900, 1, 1), 0, D(1900, 1, 1)},
        {"page up in January 1900", [](PackedDate d, int m) { return PreviousMonth(d, m); }, D(1900, 1, 1), 0, D(1900, 1, 1)},
        {"up a week across a month", [](PackedDate d, int m) { return PreviousWeek(d, m); }, D(1999, 3, 3), min1998, D(1999, 2, 24)},
        {"down a week", [](PackedDate d, int) { return NextWeek(d); }, D(1999, 12, 29), min1998, D(2000, 1, 5)},
        {"up a week stops at the minimum", [](PackedDate d, int m) { return PreviousWeek(d, m); }, D(1998, 1, 3), min1998, D(1998, 1, 1)},
    };
    // A refused step returns the date it was given, while a week step that would cross an end
    // stops on the last permitted day: 28 December 2027 plus a week gives the 31st.
    for (const Case& c : cases)
        EXPECT_EQ(Show(c.to), Show(c.step(c.from, c.minYear))) << c.name;
}

TEST(CalendarDates, MarkKinds)
{
    // A weekday mark has no starting date: 2 January 1970 is a Friday long before the mark's own
    // date and still matches.
    CalendarMark weekly{D(1998, 3, 13), MARK_WEEKDAY};   // a Friday
    EXPECT_TRUE(MarkMatches(weekly, D(2026, 12, 18)));
    EXPECT_TRUE(MarkMatches(weekly, D(1970, 1, 2)));
    EXPECT_FALSE(MarkMatches(weekly, D(2026, 12, 19)));

    // The mark's own day is included. 15 March 1997 fails although its day is later than the 10th,
    // because the year decides first.
    CalendarMark from{D(1998, 3, 10), MARK_FROM};
    EXPECT_TRUE(MarkMatches(from, D(1998, 3, 15)));
    EXPECT_TRUE(MarkMatches(from, D(1999, 1, 1)));
    EXPECT_TRUE(MarkMatches(from, D(1998, 3, 10)));
    EXPECT_FALSE(MarkMatches(from, D(1997, 3, 15)));
    EXPECT_FALSE(MarkMatches(from, D(1998, 3, 9)));

    // The day of the month must agree and the year must not be earlier than the mark's; the mark's
    // month plays no part.
    CalendarMark monthly{D(1998, 6, 15), MARK_MONTHLY};
    EXPECT_TRUE(MarkMatches(monthly, D(1998, 1, 15)));   // months before the mark's own too
    EXPECT_TRUE(MarkMatches(monthly, D(2010, 9, 15)));
    EXPECT_FALSE(MarkMatches(monthly, D(1997, 12, 15)));
    EXPECT_FALSE(MarkMatches(monthly, D(1998, 6, 16)));

    CalendarMark single{D(1998, 6, 15), MARK_SINGLE};
    EXPECT_TRUE(MarkMatches(single, D(1998, 6, 15)));
    // The comparison takes in the bits above the 16 used by the date, so this mark no longer
    // equals the plain date.
    CalendarMark high{D(1998, 6, 15) | 0x10000, MARK_SINGLE};   // host bits above the date
    EXPECT_FALSE(MarkMatches(high, D(1998, 6, 15)));
    // Month index 14 does not exist, so the mark has no weekday to compare and matches nothing
    // here.
    CalendarMark hostile{MakeDate(98, 14, 3), MARK_WEEKDAY};
    EXPECT_FALSE(MarkMatches(hostile, D(1998, 6, 15)));
}

// Two marks are equal when date and kind both agree, so a and c are separate entries although they
// share a date.
TEST(CalendarDates, MarkListAddsOnceRemovesAllEqualAndEmpties)
{
    CalendarMarkList list;
    CalendarMark a{D(1998, 1, 1), MARK_SINGLE}, b{D(1998, 1, 2), MARK_SINGLE}, c{D(1998, 1, 1), MARK_FROM};
    EXPECT_TRUE(AddMark(&list, a));
    // Adding a mark that is already there reports success but leaves the count alone.
    EXPECT_TRUE(AddMark(&list, a));
    EXPECT_TRUE(AddMark(&list, b));
    EXPECT_TRUE(AddMark(&list, c));
    EXPECT_EQ(3, list.count);
    RemoveMark(&list, CalendarMark{D(2000, 1, 1), MARK_SINGLE});
    EXPECT_EQ(3, list.count);
    RemoveMark(&list, a);
    ASSERT_EQ(2, list.count);
    // Removal fills the gap with the last entry instead of shifting the rest, so callers cannot
    // rely on the order of the list.
    EXPECT_EQ(c.date, list.items[0].date);   // the last entry took its place
    EXPECT_EQ(c.kind, list.items[0].kind);
    // Only c is left to match here: it marks the days from 1 January 1998 on.
    EXPECT_TRUE(IsMarked(list, D(2001, 1, 1)));
    RemoveMark(&list, b);
    RemoveMark(&list, c);
    EXPECT_EQ(0, list.count);
    // The array is given up with the last entry, and the list can be filled again afterwards, as
    // the next lines do.
    EXPECT_EQ(nullptr, list.items);
    AddMark(&list, a);
    ClearMarks(&list);
    EXPECT_EQ(0, list.count);
}

TEST(CalendarDates, CellDatesAcrossTheYear)
{
    int32_t cells[kGridCells];
    PackedDate january = D(1999, 1, 10);
    BuildMonthGrid(january, false, cells);
    PackedDate date = kNoDate;
    // January 1999 begins in cell 5. Cell 0 holds -27 and cell 36 holds -1; both are negative, so
    // it takes the index to tell December from February.
    ASSERT_TRUE(CellDate(january, 0, cells[0], &date));
    EXPECT_EQ(Show(D(1998, 12, 27)), Show(date));
    ASSERT_TRUE(CellDate(january, 36, cells[36], &date));
    EXPECT_EQ(Show(D(1999, 2, 1)), Show(date));
    ASSERT_TRUE(CellDate(january, 14, cells[14], &date));
    EXPECT_EQ(Show(D(1999, 1, 10)), Show(date));
}

// December 2027 begins on a Wednesday: cells 34-41 are 1-8 January 2028.
// January 1900 begins on a Monday: cells 0-7 are 24-31 December 1899.
TEST(CalendarDates, DaysBeyondTheYearFieldHaveNoDateButKeepTheirMarks)
{
    int32_t december[kGridCells], january[kGridCells];
    const PackedDate lastMonth = D(2027, 12, 5), firstMonth = D(1900, 1, 5);
    BuildMonthGrid(lastMonth, false, december);
    BuildMonthGrid(firstMonth, false, january);
    ASSERT_EQ(-1, december[34]);
    ASSERT_EQ(-31, january[7]);
    PackedDate date = kNoDate;
    // A failed call leaves the output untouched, which is why date still holds kNoDate after both
    // calls.
    EXPECT_FALSE(CellDate(lastMonth, 34, december[34], &date));
    EXPECT_FALSE(CellDate(firstMonth, 7, january[7], &date));
    EXPECT_EQ(kNoDate, date);
    ASSERT_TRUE(CellDate(lastMonth, 33, december[33], &date));
    EXPECT_EQ(Show(D(2027, 12, 31)), Show(date));

    // 1 January 2028 would be year 128, one more than seven bits hold, and would wrap to 1 January
    // 1900. Marks on such cells must therefore be matched without packing the cell's date.
    const struct {
        CalendarMark mark;
        bool newYear2028;   // cell 34 of December 2027, a Saturday
        bool newYearsEve1899;   // cell 7 of January 1900, a Sunday
    } cases[] = {
        {{D(1900, 1, 1), MARK_SINGLE}, false, false},    // not the wrapped 1 January 1900
        {{D(2027, 12, 31), MARK_SINGLE}, false, false},
        {{D(2000, 6, 1), MARK_FROM}, true, false},
        {{D(1900, 1, 1), MARK_FROM}, true, false},       // 1899 lies before it
        {{D(1999, 1, 2), MARK_WEEKDAY}, true, false},    // a Saturday
        {{D(1999, 1, 3), MARK_WEEKDAY}, false, true},    // a Sunday
        {{D(2027, 12, 1), MARK_MONTHLY}, true, false},
        {{D(1900, 3, 31), MARK_MONTHLY}, false, false},  // 1899 is before its year
    };
    for (const auto& c : cases) {
        CalendarMarkList list;
        ASSERT_TRUE(AddMark(&list, c.mark));
        EXPECT_EQ(c.newYear2028, IsCellMarked(list, lastMonth, 34, december[34]))
            << Show(c.mark.date) << " kind " << c.mark.kind;
        EXPECT_EQ(c.newYearsEve1899, IsCellMarked(list, firstMonth, 7, january[7]))
            << Show(c.mark.date) << " kind " << c.mark.kind;
        ClearMarks(&list);
    }
}

TEST(CalendarDates, HitCellStaysInTheGrid)
{
    const int cw = 20, ch = 16;
    // The grid begins two pixels below the row of initials, at y = 18, and ends before y = 114;
    // its columns cover x from 0 to 139.
    EXPECT_EQ(0, HitCell(0, ch + 2, cw, ch));
    EXPECT_EQ(6, HitCell(7 * cw - 1, ch + 2, cw, ch));
    EXPECT_EQ(41, HitCell(7 * cw - 1, ch + 2 + 6 * ch - 1, cw, ch));
    EXPECT_EQ(-1, HitCell(10, ch + 2 + 6 * ch, cw, ch));   // row 6
    EXPECT_EQ(-1, HitCell(7 * cw, ch + 2, cw, ch));        // column 7
    // (16 - 18) / 16 is 0 in C++, so a point above the grid would pass for row 0 if the division
    // came before a check of the upper edge.
    EXPECT_EQ(-1, HitCell(10, ch, cw, ch));                // the initials
}

}  // namespace
