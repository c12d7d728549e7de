#include "CalendarDates.h"

#include "IntlSettings.h"

#include <stdlib.h>
#include <string.h>

namespace {

PackedDate WithDayCut(int year, int month, int day)
{
    int length = CalendarMonthLength(year, month);
    return MakeDate(year, month, day > length ? length : day);
}

int CompareDays(PackedDate a, PackedDate b)
{
    if (DateYear(a) != DateYear(b))
        return DateYear(a) - DateYear(b);
    if (DateMonth(a) != DateMonth(b))
        return DateMonth(a) - DateMonth(b);
    return DateDay(a) - DateDay(b);
}

}  // namespace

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
    return DateMonth(d) <= 11 && day >= 1 && day <= CalendarMonthLength(DateYear(d), DateMonth(d));
}

int DateWeekday(PackedDate d)
{
    if (!IsValidDate(d))
        return -1;
    int year = kCalendarYearBase + DateYear(d);
    // Days since 1 January 1900, a Monday; the 1970-based seconds cannot
    // reach back before 1970.
    long days = 0;
    for (int y = kCalendarYearBase; y < year; ++y)
        days += IsLeapYear(y) ? 366 : 365;
    for (int m = 1; m <= DateMonth(d); ++m)
        days += MonthLength(year, m);
    days += DateDay(d) - 1;
    return (int)((days + 1) % 7);
}

void BuildMonthGrid(PackedDate shown, bool mondayFirst, int32_t cells[kGridCells])
{
    int year = DateYear(shown), month = DateMonth(shown) <= 11 ? DateMonth(shown) : 0;
    int w = DateWeekday(MakeDate(year, month, 1));
    if (mondayFirst)
        w = (w + 6) % 7;
    int first = w <= 2 ? w + 7 : w;
    int previousLength = month == 0 ? 31 : CalendarMonthLength(year, month - 1);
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
        month = 0;
        year = (year + 1) & 0x7F;
    } else {
        ++month;
    }
    return WithDayCut(year, month, DateDay(d));
}

PackedDate PreviousMonth(PackedDate d, int minYear)
{
    int year = DateYear(d), month = DateMonth(d);
    if (month == 0) {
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
    int year = (DateYear(d) + delta) & 0x7F;
    if (year < minYear)
        year = minYear;
    return WithDayCut(year, DateMonth(d), DateDay(d));
}

PackedDate NextDay(PackedDate d)
{
    int day = DateDay(d);
    if (day >= CalendarMonthLength(DateYear(d), DateMonth(d)))
        return NextMonth(MakeDate(DateYear(d), DateMonth(d), 1));
    return MakeDate(DateYear(d), DateMonth(d), day + 1);
}

PackedDate PreviousDay(PackedDate d, int minYear)
{
    int year = DateYear(d), month = DateMonth(d), day = DateDay(d);
    if (day > 1)
        return MakeDate(year, month, day - 1);
    if ((month == 0 && year == minYear) || year < minYear)
        return d;
    PackedDate before = PreviousMonth(d, minYear);
    if (before == d)
        return d;
    return MakeDate(DateYear(before), DateMonth(before),
                    CalendarMonthLength(DateYear(before), DateMonth(before)));
}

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

PackedDate CellDate(PackedDate shown, int cellIndex, int32_t value)
{
    int year = DateYear(shown), month = DateMonth(shown);
    if (value > 0)
        return MakeDate(year, month, value);
    if (cellIndex / 7 <= 1) {
        if (month == 0) {
            month = 11;
            year = (year - 1) & 0x7F;
        } else {
            --month;
        }
    } else if (month >= 11) {
        month = 0;
        year = (year + 1) & 0x7F;
    } else {
        ++month;
    }
    return MakeDate(year, month, -value);
}

bool MarkMatches(const CalendarMark& mark, PackedDate day)
{
    switch (mark.kind) {
    case MARK_SINGLE:
        return mark.date == day;
    case MARK_FROM:
        return CompareDays(day, mark.date) >= 0;
    case MARK_WEEKDAY: {
        int w = DateWeekday(mark.date);
        return w >= 0 && w == DateWeekday(day);
    }
    case MARK_MONTHLY:
        return DateDay(day) == DateDay(mark.date) && DateYear(day) >= DateYear(mark.date);
    default:
        return false;
    }
}

bool AddMark(CalendarMarkList* list, const CalendarMark& mark)
{
    for (int i = 0; i < list->count; ++i)
        if (memcmp(&list->items[i], &mark, sizeof mark) == 0)
            return true;
    void* grown = realloc(list->items, (list->count + 1) * sizeof(CalendarMark));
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
        list->items[i] = list->items[list->count - 1];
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

int HitCell(int x, int y, int cellWidth, int cellHeight)
{
    if (cellWidth <= 0 || cellHeight <= 0 || x < 0)
        return -1;
    int column = x / cellWidth;
    int rowOffset = y - 2 - cellHeight;
    if (column > 6 || rowOffset < 0)
        return -1;
    int row = rowOffset / cellHeight;
    if (row > 5)
        return -1;
    return row * 7 + column;
}
