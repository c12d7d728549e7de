/*
 * Tests the conversion between dates and seconds since 1970, the formatting of times, the reading
 * of international settings and the lookup of month and day names. The library reaches strings and
 * profile values through the callbacks in IntlSources, so SourcesOf can point it at a FakeTable
 * and the results do not depend on the machine's own settings. Filling the table's profile map
 * before the settings are read overrides the defaults held in its strings. Dates are compared with
 * DaysFromCivil, a separate calculation, and formatting tests build their settings directly with
 * Settings.
 */
#include "IntlSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string.h>

namespace {

// Days since 1970-01-01 of a civil date, by the well-known era algorithm
// (independent of the library's month walk).
long DaysFromCivil(int y, int m, int d)
{
    // January and February are counted as the end of the previous year, which puts the leap day
    // last and lets one formula give the day of the year from March.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days, and 719468 is the number of days from 1 March of year 0
    // to 1970-01-01. For that date y becomes 1969, era 4, yoe 369 and doy 306, so doe is 135080
    // and 584388 + 135080 - 719468 is 0.
    return era * 146097 + (long)doe - 719468;
}

// The library's string table as it ships, for the keys and defaults.
struct FakeTable {
    // Short names are packed three letters apiece into one string, and the long names follow under
    // the next ids: months from 65469 to 65480, days from 65482 to 65488. Only the first and last
    // long names are filled in, so a test asking for another one needs it added here.
    std::map<unsigned, std::string> strings{
        {65450, "intl"}, {65451, "iTime"}, {65452, "iTLZero"}, {65453, "sDate"},
        {65454, "sTime"}, {65455, "s1159"}, {65456, "s2359"}, {65457, "sShortDate"},
        {65458, "sLongDate"}, {65459, "0"}, {65460, "1"}, {65461, "/"}, {65462, ":"},
        {65463, "AM"}, {65464, "PM"}, {65465, "MM/dd/yy"}, {65466, "dddd', 'MMMM' 'd', 'yyyy"},
        {65468, "JanFebMarAprMayJunJulAugSepOctNovDec"}, {65469, "January"}, {65480, "December"},
        {65481, "SunMonTueWedThuFriSat"}, {65482, "Sunday"}, {65488, "Saturday"}};
    std::map<std::string, std::string> profile;   // key -> value in section "intl"
    std::string sectionAsked;
};

// Returns the length actually stored, after any cut to the buffer size. An unknown id returns 0
// and leaves the buffer untouched.
int LoadFake(void* c, unsigned id, char* out, int size)
{
    auto* t = (FakeTable*)c;
    auto it = t->strings.find(id);
    if (it == t->strings.end())
        return 0;
    snprintf(out, size, "%s", it->second.c_str());
    return (int)strlen(out);
}

// Hands back the caller's fallback when the key is absent, which is how an empty profile yields
// the library defaults. The section name is kept so that a test can check it.
int ProfileStringFake(void* c, const char* section, const char* key, const char* fallback, char* out, int size)
{
    auto* t = (FakeTable*)c;
    t->sectionAsked = section;
    auto it = t->profile.find(key);
    snprintf(out, size, "%s", it == t->profile.end() ? fallback : it->second.c_str());
    return (int)strlen(out);
}

int ProfileIntFake(void* c, const char* section, const char* key, int fallback)
{
    auto* t = (FakeTable*)c;
    auto it = t->profile.find(key);
    return it == t->profile.end() ? fallback : atoi(it->second.c_str());
}

// The sources hold a pointer to the table, not a copy, so the table must outlive them.
IntlSources SourcesOf(FakeTable* t)
{
    return IntlSources{t, LoadFake, ProfileStringFake, ProfileIntFake};
}

// The range stops at 2105 because an unsigned 32-bit count of seconds runs out early in 2106.
// ASSERT ends the run at the first wrong day instead of reporting thousands.
TEST(DateSeconds, EveryDayFrom1970To2105RoundTripsAndMatchesTheCivilCalendar)
{
    for (int y = 1970; y <= 2105; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= MonthLength(y, m); ++d) {
                uint32_t s = DateTimeToSeconds(y, m, d, 13, 7, 59);
                ASSERT_EQ((uint32_t)(DaysFromCivil(y, m, d) * 86400 + 13 * 3600 + 7 * 60 + 59), s)
                    << y << "-" << m << "-" << d;
                int yy, mm, dd, h, mi, se;
                SecondsToDateTime(s, &yy, &mm, &dd, &h, &mi, &se);
                ASSERT_EQ(y, yy);
                ASSERT_EQ(m, mm);
                ASSERT_EQ(d, dd);
                ASSERT_EQ(13, h);
                ASSERT_EQ(7, mi);
                ASSERT_EQ(59, se);
                // Sunday is 0. Day 0 was a Thursday, and (0 + 11) % 7 gives 4.
                ASSERT_EQ((int)((DaysFromCivil(y, m, d) % 7 + 11) % 7), SecondsToWeekday(s));
            }
        }
    }
}

TEST(DateSeconds, EpochLeapDayAndRecord)
{
    EXPECT_EQ(0u, DateTimeToSeconds(1970, 1, 1, 0, 0, 0));
    EXPECT_EQ(4, SecondsToWeekday(0));
    // The year 2000 is divisible by 400 and so has a 29 February, exactly one day before 1 March.
    uint32_t leap = DateTimeToSeconds(2000, 2, 29, 0, 0, 0);
    EXPECT_EQ(86400u, DateTimeToSeconds(2000, 3, 1, 0, 0, 0) - leap);
    int y, m, d;
    SecondsToDateTime(leap, &y, &m, &d, nullptr, nullptr, nullptr);   // absent out-parameters
    EXPECT_EQ(2000, y);
    EXPECT_EQ(2, m);
    EXPECT_EQ(29, d);

    // The record counts months from 0 and years from 1900, so December 1999 is month 11 of year
    // 99.
    TimeRecord r;
    SecondsToTimeRecord(DateTimeToSeconds(1999, 12, 31, 23, 59, 58), &r);
    EXPECT_EQ(58, r.second);
    EXPECT_EQ(59, r.minute);
    EXPECT_EQ(23, r.hour);
    EXPECT_EQ(31, r.day);
    EXPECT_EQ(11, r.month);
    EXPECT_EQ(99, r.year);
    EXPECT_EQ(5, r.weekday);   // a Friday
}

IntlSettings Settings(int timeMode, int leadingZero)
{
    IntlSettings s = {};
    s.timeMode = (uint8_t)timeMode;
    s.hourLeadingZero = (uint8_t)leadingZero;
    s.timeSeparator = ':';
    strcpy(s.morning, "AM");
    strcpy(s.afternoon, "PM");
    return s;
}

// As the rows show, 8 leaves out the seconds and 16 the designator, while 4 asks for the 24-hour
// form. Minutes and seconds keep two digits throughout; only the hour's padding varies, with the
// flags taking precedence over the setting.
TEST(FormatTimeText, FlagTable)
{
    struct Case {
        int timeMode, leadingZero, hour, minute, second;
        unsigned flags;
        const char* expected;
    } cases[] = {
        {0, 0, 13, 5, 0, 8 | 16, "1:05"},
        {0, 1, 13, 5, 0, 8 | 16, "01:05"},
        {1, 0, 13, 5, 0, 8 | 16, "13:05"},
        {1, 1, 13, 5, 0, 8 | 16, "13:05"},
        {0, 0, 0, 30, 0, 8, "12:30AM"},        // hour 0 is 12 in the morning
        {0, 0, 12, 0, 0, 8, "12:00PM"},        // hour 12 stays, afternoon
        {0, 0, 11, 59, 9, 0, "11:59:09AM"},
        {0, 0, 9, 1, 2, 1, "09:01:02AM"},      // bit 1 pads with 0
        {0, 1, 9, 1, 2, 2, " 9:01:02AM"},      // bit 2 pads with a blank, over the setting
        {0, 0, 9, 1, 2, 1 | 2, "09:01:02AM"},  // bit 1 wins
        {0, 0, 21, 15, 0, 4 | 8, "21:15"},     // 24-hour form, no designator
        {1, 0, 9, 15, 0, 8, "9:15PM"},         // 24-hour mode always takes the afternoon one
        {1, 0, 9, 15, 0, 8 | 16, "9:15"},
        {1, 0, 9, 15, 0, 4 | 8, "9:15PM"},     // bit 4 drops it only in 12-hour mode
    };
    for (const Case& c : cases) {
        IntlSettings s = Settings(c.timeMode, c.leadingZero);
        char text[kTimeTextSize];
        FormatTimeText(text, sizeof text, (uint32_t)(c.hour * 3600 + c.minute * 60 + c.second), c.flags, s);
        EXPECT_STREQ(c.expected, text) << c.timeMode << "/" << c.leadingZero << " " << c.hour << ":"
                                       << c.minute << " flags " << c.flags;
    }
}

TEST(FormatTimeText, NoSeparatorAndShortBuffer)
{
    // Without a separator the digits simply run together. In a buffer of 4 the text is cut to
    // three characters so that the terminator still fits.
    IntlSettings s = Settings(1, 1);
    s.timeSeparator = '\0';
    char text[kTimeTextSize];
    EXPECT_STREQ("0805", FormatTimeText(text, sizeof text, 8 * 3600 + 5 * 60, 8 | 16, s));
    char small[4];
    EXPECT_STREQ("080", FormatTimeText(small, sizeof small, 8 * 3600 + 5 * 60, 8 | 16, s));
}

TEST(IntlSettings, DateOrderTable)
{
    struct Case {
        const char* pattern;
        const char order[4];
    } cases[] = {
        {"MM/dd/yy", "Mdy"}, {"dd.MM.yyyy", "dMy"}, {"yyyy-MM-dd", "yMd"},
        {"M/d/yyyy", "Mdy"}, {"d", "d"}, {"", ""},
    };
    for (const Case& c : cases) {
        char order[3];
        DeriveDateOrder(c.pattern, order);
        // The library's order field has room for three letters and no terminator, so strnlen must
        // bound the read. Each of d, M and y counts once, where it first appears: dd.MM.yyyy gives
        // dMy, and a pattern with fewer parts leaves zeros behind.
        EXPECT_EQ(std::string(c.order), std::string(order, strnlen(order, 3))) << c.pattern;
    }
}

// With no profile entries each value comes from the string table: iTime falls back to 0, iTLZero
// to 1, and the order Mdy is derived from the default short date MM/dd/yy.
TEST(IntlSettings, EmptyProfileGivesTheLibraryDefaults)
{
    FakeTable table;
    IntlSettings s;
    ReadIntlSettingsFrom(&s, SourcesOf(&table));
    EXPECT_EQ("intl", table.sectionAsked);
    EXPECT_EQ(0, s.timeMode);
    EXPECT_EQ(1, s.hourLeadingZero);
    EXPECT_EQ('/', s.dateSeparator);
    EXPECT_EQ(':', s.timeSeparator);
    EXPECT_STREQ("AM", s.morning);
    EXPECT_STREQ("PM", s.afternoon);
    EXPECT_STREQ("MM/dd/yy", s.shortDate);
    EXPECT_STREQ("dddd', 'MMMM' 'd', 'yyyy", s.longDate);
    EXPECT_EQ(std::string("Mdy"), std::string(s.order, 3));
}

TEST(IntlSettings, ProfileValuesAreCutToTheirFields)
{
    // Separators keep just their first character, so .- becomes a dot. The short date loses its
    // last three characters to the limit of 10, and the order still follows from what remains.
    FakeTable table;
    table.profile = {{"iTime", "1"}, {"iTLZero", "0"}, {"sDate", ".-"}, {"sTime", "h"},
                     {"s1159", "VORMITTAGS"}, {"s2359", "nm"}, {"sShortDate", "dd.MM.yyyy HH"},
                     {"sLongDate", "d. MMMM yyyy"}};
    IntlSettings s;
    ReadIntlSettingsFrom(&s, SourcesOf(&table));
    EXPECT_EQ(1, s.timeMode);
    EXPECT_EQ(0, s.hourLeadingZero);
    EXPECT_EQ('.', s.dateSeparator);
    EXPECT_EQ('h', s.timeSeparator);
    EXPECT_STREQ("VORMITTA", s.morning);      // at most 8 characters
    EXPECT_STREQ("nm", s.afternoon);
    EXPECT_STREQ("dd.MM.yyyy", s.shortDate);  // at most 10
    EXPECT_STREQ("d. MMMM yyyy", s.longDate);
    EXPECT_EQ(std::string("dMy"), std::string(s.order, 3));
}

TEST(MonthOrDayName, ShortAndLongNamesAndIndexesOutsideTheTable)
{
    FakeTable table;
    IntlSources sources = SourcesOf(&table);
    char name[40];
    // December is index 11, so its short name is the three letters at offset 33 of the packed
    // string.
    EXPECT_TRUE(GetMonthOrDayName(name, sizeof name, IDS_MONTH_NAMES, 11, true, sources));
    EXPECT_STREQ("Dec", name);
    EXPECT_TRUE(GetMonthOrDayName(name, sizeof name, IDS_MONTH_NAMES, 0, false, sources));
    EXPECT_STREQ("January", name);
    EXPECT_TRUE(GetMonthOrDayName(name, sizeof name, IDS_DAY_NAMES, 6, false, sources));
    EXPECT_STREQ("Saturday", name);
    // Indexes must be checked against the number of months, because neighbouring ids hold other
    // strings: counting from January at 65469, 12 would reach the packed day names, 13 would reach
    // Sunday and -1 the packed month names.
    for (int bad : {12, 13, 15, -1}) {
        // Puts something in the buffer first, so the empty string expected below shows that a
        // failed call clears it.
        strcpy(name, "x");
        EXPECT_FALSE(GetMonthOrDayName(name, sizeof name, IDS_MONTH_NAMES, bad, false, sources)) << bad;
        EXPECT_STREQ("", name);
        EXPECT_FALSE(GetMonthOrDayName(name, sizeof name, IDS_MONTH_NAMES, bad, true, sources)) << bad;
    }
    // There are seven days, so index 7 would start at offset 21, just past the end of the packed
    // day names.
    EXPECT_FALSE(GetMonthOrDayName(name, sizeof name, IDS_DAY_NAMES, 7, true, sources));
}

}  // namespace
