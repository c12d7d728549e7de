// The overall and part positions of a progress dialog, and what its bars show.
#include "ProgressCounts.h"

#include <gtest/gtest.h>

namespace
{
TEST(ProgressCountsTest, PartsAddUpToTheOverallPosition)
{
    CProgressCounts counts;
    counts.Reset(300);
    for (int i = 0; i < 3; ++i)
        counts.NextPart(100);
    EXPECT_EQ(200, counts.GetTotalPos());
    counts.SetPartPos(40);
    EXPECT_EQ(240, counts.GetOverallPos());
    EXPECT_EQ(100, counts.GetPartRange());
}

TEST(ProgressCountsTest, PositionsStopAtTheirRanges)
{
    CProgressCounts counts;
    counts.Reset(300);
    counts.NextPart(100);
    counts.SetPartPos(150);
    EXPECT_EQ(100, counts.GetPartPos());
    counts.SetTotalPos(1000);
    EXPECT_EQ(300, counts.GetTotalPos());
    counts.AddToTotal(200);
    counts.SetTotalPos(1000);
    EXPECT_EQ(500, counts.GetTotalPos());
    // The total never runs past its range, however many parts finish.
    counts.Reset(100);
    for (int i = 0; i < 5; ++i)
        counts.NextPart(60);
    EXPECT_EQ(100, counts.GetTotalPos());
    counts.Reset(0);
    EXPECT_EQ(0, counts.GetPartRange());
    EXPECT_EQ(0, counts.GetPartPos());
}

TEST(ProgressCountsTest, BarTextAndFilledPart)
{
    struct Case
    {
        int min, max, pos, width;
        const char* text;
        int filled;
    };
    const Case cases[] = {
        { 0, 0, 0, 200, "", 0 },
        { 0, 100, 50, 200, "50%", 100 },
        { 0, 300, 100, 200, "33%", 66 },
        { 0, 100, 100, 37, "100%", 37 },
        // The bars start with the range 0 to 0x7FFFFFFF: no overflow there.
        { 0, 0x7FFFFFFF, 0x7FFFFFFF, 300, "100%", 300 },
        { 0, 0x7FFFFFFF, 0x40000000, 300, "50%", 150 },
        { -0x7FFFFFFF, 0x7FFFFFFF, 0, 100, "50%", 50 },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CString(c.text), ProgressPercentText(c.min, c.max, c.pos)) << c.pos;
        EXPECT_EQ(c.filled, ProgressFilledWidth(c.min, c.max, c.pos, c.width)) << c.pos;
    }
}
}
