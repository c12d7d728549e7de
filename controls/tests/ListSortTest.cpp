/*
 * Checks Compare and ReadNthNumber without a window. Compare gets its caseless comparison, time
 * designators and subject prefix from a SortEnvironment, so the fixed callbacks here make results
 * independent of the system's settings. The designator callback also counts its calls, which lets
 * a test see how often Compare asks for them.
 */
#include "ListSort.h"

#include <gtest/gtest.h>

#include <string.h>
#include <strings.h>

namespace {

int Caseless(void*, const char* a, const char* b)
{
    return strcasecmp(a, b);
}

int g_designatorReads;

void AmPm(void*, char morning[9], char afternoon[9])
{
    ++g_designatorReads;
    strcpy(morning, "AM");
    strcpy(afternoon, "PM");
}

const SortEnvironment kEnv = {nullptr, Caseless, AmPm, "RE:"};

// Reduces a result to -1, 0 or 1, since strcasecmp promises a sign and no particular magnitude.
int Sign(int v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(ListSort, ComparisonTable)
{
    // Dates compare by year first: 12/31/96 precedes 01/01/97 because 96 is below 97, whatever the
    // months. Likewise 02 sorts before 97. A _DESC type flips the sign.
    struct Case {
        const char* a;
        const char* b;
        int type;
        int sign;
    } cases[] = {
        {"RE:  Invoice", "Invoice", SORT_SUBJECT, 0},
        {"re:Budget", "Invoice", SORT_SUBJECT, -1},
        {"re:Budget", "Invoice", SORT_SUBJECT_DESC, 1},
        {"RE", "RE:", SORT_SUBJECT, 1},           // shorter than the prefix; "RE:" alone is empty
        {"12/31/96", "01/01/97", SORT_DATE_MDY, -1},
        {"01/01/97", "01/02/97", SORT_DATE_MDY, -1},
        {"01/01/97", "01/02/97", SORT_DATE_MDY_DESC, 1},
        {"31.12.96", "01.01.97", SORT_DATE_DMY, -1},
        {"02.01.97", "01.02.97", SORT_DATE_DMY, -1},
        {"1997-01-02", "1997-02-01", SORT_DATE_YMD, -1},
        {"1997-01-02", "1997-02-01", SORT_DATE_YMD_DESC, 1},
        {"05/05/02", "05/05/97", SORT_DATE_MDY, -1},   // two-digit years as written
        {"12:30 AM", "1:15 AM", SORT_TIME, -1},
        {"1:15 AM", "12:05 PM", SORT_TIME, -1},
        {"12:05 PM", "1:00 PM", SORT_TIME, -1},
        {"12:05 PM", "1:00 PM", SORT_TIME_DESC, 1},
        {"10:00:05", "10:00:04", SORT_TIME, 1},
        {"9", "10", SORT_NUMBER, -1},
        {"9", "10", SORT_NUMBER_DESC, 1},
        {" 42", "42", SORT_NUMBER, 0},
        {"10", "9", SORT_TEXT, -1},
        {"apple", "APPLE", SORT_TEXT, 0},
        {"apple", "banana", SORT_TEXT_DESC, 1},
        {"apple", "banana", SORT_TEXT_TOO, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.sign, Sign(Compare(c.a, c.b, c.type, kEnv))) << c.a << " / " << c.b << " type " << c.type;
}

TEST(ListSort, DesignatorsAreReadAtEveryTimeComparison)
{
    // The counter is shared with the other tests, so it must be cleared before counting.
    g_designatorReads = 0;
    Compare("1:00 PM", "2:00 PM", SORT_TIME, kEnv);
    Compare("1:00 PM", "2:00 PM", SORT_TIME_DESC, kEnv);
    EXPECT_EQ(2, g_designatorReads);
}

TEST(ListSort, NumberReading)
{
    // Numbers are counted from 1, and blanks before a number are skipped.
    EXPECT_EQ(12, ReadNthNumber("  12/31/96", 1));
    EXPECT_EQ(31, ReadNthNumber("12/31/96", 2));
    EXPECT_EQ(96, ReadNthNumber("12/31/96", 3));
    EXPECT_EQ(31, ReadNthNumber("12/ 31/96", 2));
    EXPECT_EQ(0, ReadNthNumber("12", 2));       // the text ends first
    EXPECT_EQ(0, ReadNthNumber("12:30 AM", 3));
    EXPECT_EQ(0, ReadNthNumber("", 1));
    // 32768 is one past the signed 16-bit maximum and wraps to -32768.
    EXPECT_EQ(-32768, ReadNthNumber("32768", 1));   // signed 16-bit, as stored lists expect
}

}  // namespace
