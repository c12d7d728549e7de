/*
 * Loads locale settings, converts between dates and a 32-bit count of seconds since 1970, and
 * formats times and names. Key names and defaults come from the string table and are then looked
 * up in the profile. IntlSettings must be filled before FormatTimeText, which takes its separator,
 * hour form and designators from it. The date arithmetic needs no settings, and both conversions
 * share LeapDaysBefore, so they stay inverse to each other.
 */
#include "IntlSettings.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kSecondsPerYear = 365 * kSecondsPerDay;

// A failed load leaves an empty text, so callers do not check for it. The size must be at least 1.
void LoadText(const IntlSources& sources, unsigned id, char* out, int size)
{
    out[0] = '\0';
    if (sources.loadString(sources.context, id, out, size) <= 0)
        out[0] = '\0';
}

struct KeyAndDefault {
    char key[40];
    char fallback[40];
};

// Keys and defaults are parallel runs of ids: field 3 takes 65454 and 65462.
KeyAndDefault LoadKey(const IntlSources& sources, int field)
{
    KeyAndDefault k;
    LoadText(sources, IDS_INTL_KEY_FIRST + field, k.key, sizeof k.key);
    LoadText(sources, IDS_INTL_DEFAULT_FIRST + field, k.fallback, sizeof k.fallback);
    return k;
}

uint8_t ReadIntKey(const IntlSources& sources, const char* section, int field)
{
    KeyAndDefault k = LoadKey(sources, field);
    int fallback = k.fallback[0] - '0';
    return (uint8_t)sources.profileInt(sources.context, section, k.key, fallback);
}

void ReadTextKey(const IntlSources& sources, const char* section, int field, char* out, int size)
{
    KeyAndDefault k = LoadKey(sources, field);
    out[0] = '\0';
    sources.profileString(sources.context, section, k.key, k.fallback, out, size);
    // Terminates the text even if profileString filled the whole buffer.
    out[size - 1] = '\0';
}

char ReadCharKey(const IntlSources& sources, const char* section, int field)
{
    char text[8];
    ReadTextKey(sources, section, field, text, sizeof text);
    return text[0];
}

// Leap days in the years from 1970 up to (not including) 1970 + y.
uint32_t LeapDaysBefore(uint32_t y)
{
    // For y = 3 (1973) this gives 1, the leap day of 1972. From 2101 on, one is taken off because
    // 2100 is no leap year; 32-bit seconds end in 2106, so no other century needs this.
    return (y + 1) / 4 - (y > 130 ? 1 : 0);
}

}  // namespace

// A run of one letter counts once, so "dd.MM.yyyy" gives d, M, y. Parts the pattern lacks stay 0,
// and order has no terminator.
void DeriveDateOrder(const char* pattern, char order[3])
{
    memset(order, 0, 3);
    int found = 0;
    const char* p = pattern;
    while (*p && found < 3) {
        char c = *p;
        if (c == 'M' || c == 'd' || c == 'y') {
            order[found++] = c;
            while (*p == c)
                ++p;
            if (*p)
                ++p;   // the separator
        } else {
            ++p;
        }
    }
}

void ReadIntlSettingsFrom(IntlSettings* s, const IntlSources& sources)
{
    memset(s, 0, sizeof *s);
    char section[40];
    LoadText(sources, IDS_INTL_SECTION, section, sizeof section);
    s->timeMode = ReadIntKey(sources, section, 0);
    s->hourLeadingZero = ReadIntKey(sources, section, 1);
    s->dateSeparator = ReadCharKey(sources, section, 2);
    s->timeSeparator = ReadCharKey(sources, section, 3);
    ReadTextKey(sources, section, 4, s->morning, sizeof s->morning);
    ReadTextKey(sources, section, 5, s->afternoon, sizeof s->afternoon);
    ReadTextKey(sources, section, 6, s->shortDate, sizeof s->shortDate);
    ReadTextKey(sources, section, 7, s->longDate, sizeof s->longDate);
    // Has to follow the read of shortDate, which it parses.
    DeriveDateOrder(s->shortDate, s->order);
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int MonthLength(int year, int month)
{
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

uint32_t DateTimeToSeconds(int year, int month, int day, int hour, int minute, int second)
{
    uint32_t y = (uint32_t)(year - 1970);
    // The current year's own leap day comes from MonthLength below. For 1 March 1972 this line
    // gives 730 and the months add 31 + 29, making 790 days. Years before 1970 are out of range.
    uint32_t days = 365 * y + LeapDaysBefore(y);
    for (int m = 1; m < month && m <= 12; ++m)
        days += MonthLength(year, m);
    days += day - 1;
    return ((days * 24 + hour) * 60 + minute) * 60 + second;
}

void SecondsToDateTime(uint32_t seconds, int* year, int* month, int* day,
                       int* hour, int* minute, int* second)
{
    uint32_t years = seconds / kSecondsPerYear;
    uint64_t rest = seconds % kSecondsPerYear;
    // The first guess ignores leap days and can be a year too high. Day 1460 gives 4 years and
    // rest 0, but one leap day is due, so it steps back to 3 years and 365 days; less that leap
    // day, this is 31 December 1973.
    while (years > 0 && (uint64_t)LeapDaysBefore(years) * kSecondsPerDay > rest) {
        --years;
        rest += kSecondsPerYear;
    }
    rest -= (uint64_t)LeapDaysBefore(years) * kSecondsPerDay;
    int y = 1970 + (int)years;
    uint32_t dayIndex = (uint32_t)(rest / kSecondsPerDay);
    uint32_t secondOfDay = (uint32_t)(rest % kSecondsPerDay);
    int m = 1;
    while (m < 12 && dayIndex >= (uint32_t)MonthLength(y, m)) {
        dayIndex -= MonthLength(y, m);
        ++m;
    }
    if (year) *year = y;
    if (month) *month = m;
    if (day) *day = (int)dayIndex + 1;
    if (hour) *hour = (int)(secondOfDay / 3600);
    if (minute) *minute = (int)(secondOfDay % 3600 / 60);
    if (second) *second = (int)(secondOfDay % 60);
}

void SecondsToTimeRecord(uint32_t seconds, TimeRecord* r)
{
    int year, month;
    SecondsToDateTime(seconds, &year, &month, &r->day, &r->hour, &r->minute, &r->second);
    r->month = month - 1;
    r->year = year - 1900;
    r->weekday = SecondsToWeekday(seconds);
}

int SecondsToWeekday(uint32_t seconds)
{
    // Day 0 was a Thursday, which is 4 when Sunday is 0.
    return (int)((seconds / kSecondsPerDay + 4) % 7);
}

char* FormatTimeText(char* out, size_t size, uint32_t seconds, unsigned flags,
                     const IntlSettings& s)
{
    uint32_t secondOfDay = seconds % kSecondsPerDay;
    int hour24 = (int)(secondOfDay / 3600);
    int minute = (int)(secondOfDay % 3600 / 60);
    int second = (int)(secondOfDay % 60);
    bool twelveHour = s.timeMode == 0;

    int hour = hour24;
    if (twelveHour && !(flags & TTF_24_HOUR)) {
        if (hour == 0)
            hour = 12;
        else if (hour > 12)
            hour -= 12;
    }

    char text[64];
    const char* pad = "";
    // The flags win over the user's leading-zero setting, which applies only when neither pad flag
    // is given.
    if (hour < 10) {
        if (flags & TTF_PAD_ZERO)
            pad = "0";
        else if (flags & TTF_PAD_BLANK)
            pad = " ";
        else if (s.hourLeadingZero == 1)
            pad = "0";
    }
    int n = snprintf(text, sizeof text, "%s%d", pad, hour);
    // As a string, a zero separator simply adds nothing instead of ending the text early.
    char separator[2] = {s.timeSeparator, '\0'};
    n += snprintf(text + n, sizeof text - n, "%s%02d", separator, minute);
    if (!(flags & TTF_NO_SECONDS))
        n += snprintf(text + n, sizeof text - n, "%s%02d", separator, second);

    bool designator = !(flags & TTF_NO_DESIGNATOR) && !(twelveHour && (flags & TTF_24_HOUR));
    if (designator) {
        // Uses hour24 because 0:30 and 12:30 both show hour 12 by now. With a 24-hour setting the
        // afternoon text follows at any hour, even in the morning.
        const char* d = twelveHour && hour24 < 12 ? s.morning : s.afternoon;
        snprintf(text + n, sizeof text - n, "%.8s", d);
    }
    if (size > 0)
        snprintf(out, size, "%s", text);
    return out;
}

bool GetMonthOrDayName(char* out, size_t size, unsigned base, int index, bool shortName,
                       const IntlSources& sources)
{
    if (size == 0)
        return false;
    out[0] = '\0';
    // The short names (three letters each) say how many names the table has.
    char shortNames[40];
    LoadText(sources, base, shortNames, sizeof shortNames);
    // Twelve months make 36 letters, so count is 12 and the index is checked against the loaded
    // table itself. A failed load gives 0 and rejects every index.
    int count = (int)strlen(shortNames) / 3;
    if (index < 0 || index >= count)
        return false;
    if (shortName) {
        snprintf(out, size, "%.3s", shortNames + 3 * index);
        return true;
    }
    char name[64];
    // The long names follow the short-name string, so index 2 is at base + 3.
    LoadText(sources, base + index + 1, name, sizeof name);
    snprintf(out, size, "%s", name);
    return true;
}
