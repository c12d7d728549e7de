// Locale record of the controls (the "intl" section of the Windows profile)
// and the date and time arithmetic built on it. Portable: the string table
// and the profile come in through IntlSources.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct IntlSettings {
    uint8_t timeMode;          // 0 = 12-hour clock, 1 = 24-hour clock
    uint8_t hourLeadingZero;   // 1 = one-digit hours get a leading "0"
    char dateSeparator;
    char timeSeparator;
    char morning[9];
    char afternoon[9];
    char shortDate[11];
    char longDate[39];
    char order[3];             // 'M', 'd', 'y' as they come in the short pattern
};

// Where the settings come from: the library's string table (keys, defaults,
// section name) and the profile, with the semantics of GetProfileString and
// GetProfileInt.
struct IntlSources {
    void* context;
    int (*loadString)(void* context, unsigned id, char* out, int size);
    int (*profileString)(void* context, const char* section, const char* key,
                         const char* fallback, char* out, int size);
    int (*profileInt)(void* context, const char* section, const char* key, int fallback);
};

enum IntlStringId : unsigned {
    IDS_INTL_SECTION = 65450,
    IDS_INTL_KEY_FIRST = 65451,      // "iTime" .. "sLongDate"
    IDS_INTL_DEFAULT_FIRST = 65459,  // "0" .. the long date pattern
    IDS_MONTH_NAMES = 65468,
    IDS_DAY_NAMES = 65481,
};

void ReadIntlSettingsFrom(IntlSettings* settings, const IntlSources& sources);
void DeriveDateOrder(const char* shortPattern, char order[3]);

// Local time as seconds since 1 January 1970 00:00:00, no time zone.
struct TimeRecord {
    int32_t second, minute, hour;   // 0-59, 0-59, 0-23
    int32_t day, month, year;       // 1-31, 0-11, year - 1900
    int32_t weekday;                // 0 = Sunday
};

bool IsLeapYear(int year);
int MonthLength(int year, int month1to12);
uint32_t DateTimeToSeconds(int year, int month, int day, int hour, int minute, int second);
void SecondsToDateTime(uint32_t seconds, int* year, int* month, int* day,
                       int* hour, int* minute, int* second);
void SecondsToTimeRecord(uint32_t seconds, TimeRecord* record);
int SecondsToWeekday(uint32_t seconds);

enum TimeTextFlags : unsigned {
    TTF_PAD_ZERO = 1,      // a one-digit hour gets "0"
    TTF_PAD_BLANK = 2,     // a one-digit hour gets a blank (TTF_PAD_ZERO wins)
    TTF_24_HOUR = 4,       // 24-hour form, and then no designator
    TTF_NO_SECONDS = 8,
    TTF_NO_DESIGNATOR = 16,
};

// At least this many bytes hold any text FormatTimeText writes.
constexpr size_t kTimeTextSize = 24;

// Writes the time of day of `seconds`; `out` holds `size` bytes (at least
// kTimeTextSize for a text that is never cut).
char* FormatTimeText(char* out, size_t size, uint32_t seconds, unsigned flags,
                     const IntlSettings& settings);

// A month (base IDS_MONTH_NAMES, index 0-11) or day (IDS_DAY_NAMES, 0-6)
// name, short (three letters) or long. An index the table does not hold
// gives an empty text and false.
bool GetMonthOrDayName(char* out, size_t size, unsigned base, int index, bool shortName,
                       const IntlSources& sources);
