/*
 * Steps packed dates by day, week, month and year, lays out the 42 cells of a month and decides
 * which days are marked. Steps unpack the fields, check the year against the range and the
 * minimum, and pack the result again; a refused step returns its input, which callers detect by
 * comparing. Days shown beyond the first or last packed year are handled as an unpacked Day, so
 * marks still work there. There is no global state: the mark list belongs to the caller, who
 * releases it with ClearMarks.
 */
#include "CalendarDates.h"

#include "IntlSettings.h"

#include <stdlib.h>
#include <string.h>

namespace {

// A day of the grid with its year unbounded: the grids of January 1900 and
// December 2027 show days that no packed date holds.
struct Day {
    int year;    // year - 1900, may be -1 or 128
    int month;   // 0-11
    int day;
};

Day Unpack(PackedDate d)
{
    return Day{DateYear(d), DateMonth(d), DateDay(d)};
}

// Must be asked before MakeDate, which would wrap a year outside the range.
bool InRange(int year)
{
    return year >= 0 && year < kCalendarYears;
}

// Cuts the day to the month's length: 31 January moved to February 2024 becomes the 29th.
PackedDate WithDayCut(int year, int month, int day)
{
    int length = CalendarMonthLength(year, month);
    return MakeDate(year, month, day > length ? length : day);
}

// Negative when a is earlier, zero when equal, positive when later.
int CompareDays(const Day& a, const Day& b)
{
    if (a.year != b.year)
        return a.year - b.year;
    if (a.month != b.month)
        return a.month - b.month;
    return a.day - b.day;
}

// 0 = Sunday, for any day of the Gregorian calendar after year 1.
int WeekdayOf(const Day& d)
{
    static const int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that a leap day comes at the end of the
    // counted year.
    int year = kCalendarYearBase + d.year - (d.month < 2 ? 1 : 0);
    // For 1 January 1900 the year is 1899: 1899 + 474 - 18 + 4 + 0 + 1 = 2360, and 2360 % 7 = 1, a
    // Monday.
    return (year + year / 4 - year / 100 + year / 400 + kMonthOffset[d.month] + d.day) % 7;
}

Day CellDay(PackedDate shown, int cellIndex, int32_t value)
{
    Day d{DateYear(shown), DateMonth(shown), value > 0 ? value : -value};
    if (value > 0)
        return d;
    // The sign says only that the day is outside the shown month; the row tells which side.
    // BuildMonthGrid keeps earlier days in rows 0-1 and later ones in rows 4-5.
    if (cellIndex / 7 <= 1) {
        if (d.month == 0) {
            d.month = 11;
            --d.year;
        } else {
            --d.month;
        }
    } else if (d.month >= 11) {
        d.month = 0;
        ++d.year;
    } else {
        ++d.month;
    }
    return d;
}

// The kinds other than a single day, which compares all 32 bits.
bool RuleMatches(const CalendarMark& mark, const Day& day)
{
    switch (mark.kind) {
    case MARK_FROM:
        return CompareDays(day, Unpack(mark.date)) >= 0;
    case MARK_WEEKDAY: {
        // A mark with an invalid date gives -1 and matches no day.
        int w = DateWeekday(mark.date);
        return w >= 0 && w == WeekdayOf(day);
    }
    case MARK_MONTHLY:
        // Only the years are compared: a mark on 15 June 2020 also matches 15 January 2020.
        return day.day == DateDay(mark.date) && day.year >= DateYear(mark.date);
    default:
        return false;
    }
}

}  // namespace

// Masks each field without checking it. 15 March 2024 is 124 << 9 | 15 << 4 | 2 = 63730.
PackedDate MakeDate(int year, int month, int day)
{
    return (PackedDate)((month & 0xF) | (day & 0x1F) << 4 | (year & 0x7F) << 9);
}

int CalendarMonthLength(int year, int month)
{
    return MonthLength(kCalendarYearBase + year, month + 1);
}

bool IsValidDate(PackedDate d)
{
    int day = DateDay(d);
    // The month is tested first, as its four bits can hold 12 to 15.
    return DateMonth(d) <= 11 && day >= 1 && day <= CalendarMonthLength(DateYear(d), DateMonth(d));
}

int DateWeekday(PackedDate d)
{
    if (!IsValidDate(d))
        return -1;
    return WeekdayOf(Unpack(d));
}

void BuildMonthGrid(PackedDate shown, bool mondayFirst, int32_t cells[kGridCells])
{
    // A month field of 12 to 15 is laid out as January.
    int year = DateYear(shown), month = DateMonth(shown) <= 11 ? DateMonth(shown) : 0;
    int w = DateWeekday(MakeDate(year, month, 1));
    // Renumbers the weekdays from Monday = 0, so Sunday becomes 6.
    if (mondayFirst)
        w = (w + 6) % 7;
    // An extra week in front gives at least three days of the month before. The first of the month
    // thus lands in cells 3 to 9, and even 9 + 31 = 40 fits the 42 cells.
    int first = w <= 2 ? w + 7 : w;
    int previousLength = month == 0 ? 31 : CalendarMonthLength(year, month - 1);
    // Filled backwards: for March 2024 with Sunday first, cells 4 down to 0 get -29 to -25.
    for (int i = first - 1, day = previousLength; i >= 0; --i, --day)
        cells[i] = -day;
    int length = CalendarMonthLength(year, month);
    for (int day = 1; day <= length; ++day)
        cells[first + day - 1] = day;
    for (int i = first + length, day = 1; i < kGridCells; ++i, ++day)
        cells[i] = -day;
}

PackedDate NextMonth(PackedDate d)
{
    int year = DateYear(d), month = DateMonth(d);
    if (month >= 11) {
        if (!InRange(year + 1))
            return d;
        month = 0;
        ++year;
    } else {
        ++month;
    }
    // The cut day is not remembered: 31 January goes to 29 February 2024 and then to 29 March.
    return WithDayCut(year, month, DateDay(d));
}

PackedDate PreviousMonth(PackedDate d, int minYear)
{
    int year = DateYear(d), month = DateMonth(d);
    if (month == 0) {
        // Only a step out of January changes the year, so the limit is tested here alone.
        if (year <= minYear)
            return d;
        month = 11;
        --year;
    } else {
        --month;
    }
    return WithDayCut(year, month, DateDay(d));
}

PackedDate StepYear(PackedDate d, int delta, int minYear)
{
    int year = DateYear(d) + delta;
    if (!InRange(year))
        return d;
    // A year still in range but below the minimum is raised to it, not refused.
    if (year < minYear)
        year = minYear;
    return WithDayCut(year, DateMonth(d), DateDay(d));
}

PackedDate NextDay(PackedDate d)
{
    int day = DateDay(d);
    if (day < CalendarMonthLength(DateYear(d), DateMonth(d)))
        return MakeDate(DateYear(d), DateMonth(d), day + 1);
    // Stepping from day 1 means the month step has no day to cut: 31 January becomes 1 February.
    PackedDate first = MakeDate(DateYear(d), DateMonth(d), 1);
    PackedDate next = NextMonth(first);
    return next == first ? d : next;   // 31 December 2027 is the last day
}

PackedDate PreviousDay(PackedDate d, int minYear)
{
    int year = DateYear(d), month = DateMonth(d), day = DateDay(d);
    if (day > 1)
        return MakeDate(year, month, day - 1);
    if ((month == 0 && year == minYear) || year < minYear)
        return d;
    // This carries day 1 over; the return below replaces it with the last day of that month.
    PackedDate before = PreviousMonth(d, minYear);
    if (before == d)
        return d;
    return MakeDate(DateYear(before), DateMonth(before),
                    CalendarMonthLength(DateYear(before), DateMonth(before)));
}

// Each refused day step leaves the date alone, so 28 December 2027 ends at 31 December.
PackedDate NextWeek(PackedDate d)
{
    for (int i = 0; i < 7; ++i)
        d = NextDay(d);
    return d;
}

PackedDate PreviousWeek(PackedDate d, int minYear)
{
    for (int i = 0; i < 7; ++i)
        d = PreviousDay(d, minYear);
    return d;
}

bool CellDate(PackedDate shown, int cellIndex, int32_t value, PackedDate* date)
{
    Day d = CellDay(shown, cellIndex, value);
    if (!InRange(d.year))
        return false;
    *date = MakeDate(d.year, d.month, d.day);
    return true;
}

bool MarkMatches(const CalendarMark& mark, PackedDate day)
{
    if (mark.kind == MARK_SINGLE)
        return mark.date == day;
    return IsValidDate(day) && RuleMatches(mark, Unpack(day));
}

bool AddMark(CalendarMarkList* list, const CalendarMark& mark)
{
    // Comparing bytes is sound because the struct is two 32-bit words without padding.
    for (int i = 0; i < list->count; ++i)
        if (memcmp(&list->items[i], &mark, sizeof mark) == 0)
            return true;
    void* grown = realloc(list->items, (list->count + 1) * sizeof(CalendarMark));
    // When realloc fails the old block remains valid, and the list is unchanged.
    if (!grown)
        return false;
    list->items = (CalendarMark*)grown;
    list->items[list->count++] = mark;
    return true;
}

void RemoveMark(CalendarMarkList* list, const CalendarMark& mark)
{
    int i = 0;
    while (i < list->count) {
        if (memcmp(&list->items[i], &mark, sizeof mark) != 0) {
            ++i;
            continue;
        }
        // The index does not advance, so the entry moved into this place is tested too.
        list->items[i] = list->items[list->count - 1];
        // Emptying the list here avoids a realloc to size zero.
        if (--list->count == 0) {
            ClearMarks(list);
            return;
        }
        void* shrunk = realloc(list->items, list->count * sizeof(CalendarMark));
        if (shrunk)
            list->items = (CalendarMark*)shrunk;
    }
}

void ClearMarks(CalendarMarkList* list)
{
    free(list->items);
    list->items = nullptr;
    list->count = 0;
}

bool IsMarked(const CalendarMarkList& list, PackedDate day)
{
    for (int i = 0; i < list.count; ++i)
        if (MarkMatches(list.items[i], day))
            return true;
    return false;
}

bool IsCellMarked(const CalendarMarkList& list, PackedDate shown, int cellIndex, int32_t value)
{
    PackedDate date;
    if (CellDate(shown, cellIndex, value, &date))
        return IsMarked(list, date);
    // A single-day mark cannot hold such a day, so the other rules suffice.
    Day beyond = CellDay(shown, cellIndex, value);
    for (int i = 0; i < list.count; ++i)
        if (RuleMatches(list.items[i], beyond))
            return true;
    return false;
}

int HitCell(int x, int y, int cellWidth, int cellHeight)
{
    // Division truncates towards zero, so without this test x = -5 would count as column 0.
    if (cellWidth <= 0 || cellHeight <= 0 || x < 0)
        return -1;
    int column = x / cellWidth;
    // With cells of 30 x 20, the point (65, 50) has column 2 and offset 28, hence row 1 and cell
    // 9.
    int rowOffset = y - 2 - cellHeight;
    if (column > 6 || rowOffset < 0)
        return -1;
    int row = rowOffset / cellHeight;
    if (row > 5)
        return -1;
    return row * 7 + column;
}
