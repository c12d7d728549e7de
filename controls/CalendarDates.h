// Date arithmetic of the calendar control: packed dates, the month grid, the
// date steps and the marks. Portable; Calendar.cpp paints and routes input.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Month in bits 0-3 (0 = January), day in bits 4-8, year - 1900 in bits
// 9-15. Dates the control builds have bits 16-31 zero.
typedef uint32_t PackedDate;

struct CalendarMark {
    PackedDate date;
    uint32_t kind;   // CalendarMarkKind
};
static_assert(sizeof(CalendarMark) == 8, "hosts pass marks as two 32-bit words");

enum CalendarMarkKind : uint32_t {
    MARK_SINGLE = 0,     // that day only (all 32 bits compared)
    MARK_FROM = 1,       // that day and every later one
    MARK_WEEKDAY = 2,    // every day of that weekday
    MARK_MONTHLY = 3,    // that day of every month from the mark's year on
};

constexpr int kCalendarYearBase = 1900;
constexpr int kCalendarLastYear = 1900 + 127;
constexpr int kCalendarYears = 128;   // what the 7-bit year field holds
constexpr int kGridCells = 42;
// "No date": day 0 exists in no month, so it never equals a day of the grid.
constexpr PackedDate kNoDate = 0;

inline int DateMonth(PackedDate d) { return (int)(d & 0xF); }
inline int DateDay(PackedDate d) { return (int)((d >> 4) & 0x1F); }
inline int DateYear(PackedDate d) { return (int)((d >> 9) & 0x7F); }   // year - 1900
PackedDate MakeDate(int yearSince1900, int month, int day);

// Days of `month` (0-11) in 1900 + yearSince1900; 0 for a month out of range.
int CalendarMonthLength(int yearSince1900, int month);
// A date whose month and day exist.
bool IsValidDate(PackedDate d);
// 0 = Sunday; -1 for an invalid date.
int DateWeekday(PackedDate d);

// The 42 cells: days of the shown month positive, of the months before and
// after negated.
void BuildMonthGrid(PackedDate shown, bool mondayFirst, int32_t cells[kGridCells]);

// The date steps. The minimum year is year - 1900; each leaves `date` as it
// was where the step is refused, and a step past 2027 or before 1900 is
// refused rather than wrapped in the 7-bit year.
PackedDate NextMonth(PackedDate d);
PackedDate PreviousMonth(PackedDate d, int minYear);
PackedDate StepYear(PackedDate d, int delta, int minYear);
PackedDate NextDay(PackedDate d);
PackedDate PreviousDay(PackedDate d, int minYear);
PackedDate NextWeek(PackedDate d);
PackedDate PreviousWeek(PackedDate d, int minYear);

// The date of a grid cell: negative cells of rows 0-1 lie in the month
// before, of rows 2-5 in the month after. False for a day the packed date
// cannot hold (December 1899 before January 1900, January 2028 after
// December 2027).
bool CellDate(PackedDate shown, int cellIndex, int32_t cellValue, PackedDate* date);

bool MarkMatches(const CalendarMark& mark, PackedDate day);

// A growable array of marks, as the calendar keeps it.
struct CalendarMarkList {
    CalendarMark* items = nullptr;
    int count = 0;
};
// Adds a mark unless an equal one exists; false when memory runs out.
bool AddMark(CalendarMarkList* list, const CalendarMark& mark);
// Removes every equal mark, the last entry taking each one's place.
void RemoveMark(CalendarMarkList* list, const CalendarMark& mark);
void ClearMarks(CalendarMarkList* list);
bool IsMarked(const CalendarMarkList& list, PackedDate day);
// Whether a cell of the grid is marked, the days beyond 1900-2027 included:
// they are later (or earlier) than every mark and fall on their weekdays.
bool IsCellMarked(const CalendarMarkList& list, PackedDate shown, int cellIndex, int32_t cellValue);

// Cell of a point of the grid for cells cw x ch; -1 outside the six rows.
int HitCell(int x, int y, int cellWidth, int cellHeight);
