/*
 * Tests CTimeSpan and CTime: splitting a span into fields, local date fields, arithmetic and
 * formatting. Calendar fields are set and read in local time, and the fixed UTC text is checked
 * through FormatGmt, so the results do not hang on the machine's time zone.
 */
#include "Framework.h"

#include <gtest/gtest.h>

TEST(TimeSpan, FormatsHoursWithinTheDay)
{
    CTimeSpan span(1, 1, 3, 0);   // 25 hours 3 minutes
    EXPECT_EQ(CString("01:03:00"), span.Format("%H:%M:%S"));
    EXPECT_EQ(CString("1 days 01:03:00 100%"), span.Format("%D days %H:%M:%S 100%%"));
    EXPECT_EQ(1, span.GetDays());
    EXPECT_EQ(25, span.GetTotalHours());
    EXPECT_EQ(1, span.GetHours());
    // The total getters count the whole span, 25 * 60 + 3 = 1503 minutes, while GetHours and
    // GetMinutes give what is left within the day or hour.
    EXPECT_EQ(1503, span.GetTotalMinutes());
    EXPECT_EQ(3, span.GetMinutes());
    EXPECT_EQ(90180, span.GetTotalSeconds());
    EXPECT_EQ(0, span.GetSeconds());
}

TEST(Time, LocalFieldsRoundTrip)
{
    CTime t(2001, 3, 5, 14, 7, 9);
    EXPECT_EQ(2001, t.GetYear());
    EXPECT_EQ(3, t.GetMonth());
    EXPECT_EQ(5, t.GetDay());
    EXPECT_EQ(14, t.GetHour());
    EXPECT_EQ(7, t.GetMinute());
    EXPECT_EQ(9, t.GetSecond());
    // Days of the week count from 1 for Sunday.
    EXPECT_EQ(2, t.GetDayOfWeek());   // a Monday
    EXPECT_EQ(CString("March 05, 2001 at 14:07:09"), t.Format("%B %d, %Y at %H:%M:%S"));
}

TEST(Time, ArithmeticAndUtcFormat)
{
    CTime epoch((time_t)0);
    EXPECT_EQ(CString("1970-01-01 00:00:00"), epoch.FormatGmt("%Y-%m-%d %H:%M:%S"));
    // 3600 + 2 * 60 + 3 = 3723 seconds.
    CTime later = epoch + CTimeSpan(0, 1, 2, 3);
    EXPECT_EQ(3723, (later - epoch).GetTotalSeconds());
    EXPECT_TRUE(later > epoch);
    later -= CTimeSpan(3723);
    EXPECT_TRUE(later == epoch);
    EXPECT_GT(CTime::GetCurrentTime().GetTime(), (time_t)1000000000);
}
