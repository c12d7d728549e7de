/*
 * Checks the arithmetic behind the clock face without creating a window: loading the point table,
 * finding the minute under a point, shaping a hand, laying out the control, and setting or
 * stepping a time. Expected points come from ExpectedFace; FaceBytes packs them into bytes and
 * Face runs them through LoadFaceTable, so a test that needs a table depends on the loader as
 * well. Other expected values are worked out by hand with integer division, which truncates
 * towards zero. Tests share no state.
 */
#include "ClockFace.h"

#include "FaceTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Packs each point as x then y, two bytes apiece with the low byte first. Negative values go out
// in two's complement, so -7999 becomes the bytes C1 E0.
std::vector<uint8_t> FaceBytes()
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < kFacePoints; ++i) {
        ExpectedFacePoint p = ExpectedFace(i);
        for (int v : {p.x, p.y}) {
            bytes.push_back((uint8_t)(v & 0xFF));
            bytes.push_back((uint8_t)((v >> 8) & 0xFF));
        }
    }
    return bytes;
}

// Loads its table while being constructed, so it can be used as soon as it is declared. The
// default ratio of 1:1 leaves y unscaled.
struct Face {
    FacePoint table[kFacePoints];
    explicit Face(ScreenRatio ratio = {1, 1})
    {
        std::vector<uint8_t> bytes = FaceBytes();
        EXPECT_TRUE(LoadFaceTable(bytes.data(), bytes.size(), ratio, table));
    }
};

TEST(ClockFace, LoadsLittleEndianPairsAndScalesY)
{
    Face plain;
    EXPECT_EQ(0, plain.table[0].x);
    EXPECT_EQ(-7999, plain.table[0].y);
    EXPECT_EQ(6928, plain.table[20].x);
    EXPECT_EQ(4000, plain.table[20].y);
    Face tall(ScreenRatio{3, 4});
    EXPECT_EQ(-5999, tall.table[0].y);     // -7999 * 3 / 4
    EXPECT_EQ(6928, tall.table[20].x);     // x unscaled
    EXPECT_EQ(3000, tall.table[20].y);

    // A buffer one byte short of the full table must be refused, and so must a null one.
    std::vector<uint8_t> bytes = FaceBytes();
    FacePoint out[kFacePoints];
    EXPECT_FALSE(LoadFaceTable(bytes.data(), bytes.size() - 1, ScreenRatio{1, 1}, out));
    EXPECT_FALSE(LoadFaceTable(nullptr, 0, ScreenRatio{1, 1}, out));
}

TEST(ClockFace, ScreenRatioWithoutAPhysicalSizeIsSquare)
{
    // Pixels per 100 mm, truncated: 1024 * 100 / 271 and 1280 * 100 / 339 both come to 377.
    ScreenRatio r = ComputeScreenRatio(1280, 1024, 339, 271);
    EXPECT_EQ(377, r.dv);
    EXPECT_EQ(377, r.dh);
    r = ComputeScreenRatio(1280, 1024, 0, 0);
    EXPECT_EQ(r.dv, r.dh);
}

TEST(ClockFace, EveryTablePointOnTheCircleGivesItsOwnIndex)
{
    Face face;
    // Below about 30 pixels one pixel is more than a minute's step apart.
    for (int r : {37, 63, 100, 250, 400}) {
        ClockPoint c{300, 300};
        for (int i = 0; i < kFacePoints; ++i) {
            int x = c.x + face.table[i].x * r / kFaceRadius;
            int y = c.y + face.table[i].y * r / kFaceRadius;
            int p = PositionOfPoint(face.table, c, r, x, y);
            // Folds the error into -30..29 so that it is measured the short way round the dial.
            // For point 0 answered as 59, (59 - 0 + 90) % 60 - 30 is -1, not 59. Adding 90 keeps
            // the dividend positive.
            int difference = (p - i + 90) % 60 - 30;
            EXPECT_LE(abs(difference), 1) << "r " << r << " point " << i << " gave " << p;
        }
    }
}

TEST(ClockFace, PositionOfPointRefusesTheCentreAndAFaceWithoutRadius)
{
    Face face;
    EXPECT_EQ(-1, PositionOfPoint(face.table, ClockPoint{50, 50}, 40, 50, 50));
    EXPECT_EQ(-1, PositionOfPoint(face.table, ClockPoint{2, 2}, 0, 10, 2));
    EXPECT_EQ(15, PositionOfPoint(face.table, ClockPoint{50, 50}, 40, 90, 50));   // 3 o'clock
    // Straight down still lies in the second quarter's scan.
    EXPECT_EQ(29, PositionOfPoint(face.table, ClockPoint{50, 50}, 40, 50, 90));
}

TEST(ClockFace, MinuteHandAtTwelve)
{
    Face face;
    ClockPoint hand[5];
    ComputeHandPolygon(face.table, 0, 100, ClockPoint{100, 100}, 5, 80, 20, hand);
    // side: table[15] * 5 / 8000; tip: table[0] * 80 / 8000; tail: table[30] * 20 / 8000
    const ClockPoint expected[5] = {{105, 100}, {100, 21}, {95, 100}, {100, 119}, {105, 100}};
    // Truncation explains the odd coordinates: -7999 * 80 / 8000 is -79, which puts the tip at 21,
    // and 7999 * 20 / 8000 is 19, which puts the tail at 119. The fifth point repeats the first to
    // close the outline.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i].x, hand[i].x) << i;
        EXPECT_EQ(expected[i].y, hand[i].y) << i;
    }
}

TEST(ClockFace, LayoutOfAWideAndATallControl)
{
    ScreenRatio square{1, 1};
    ClockLayout wide = ComputeClockLayout(300, 150, 8, 16, square);
    EXPECT_EQ(87, wide.face.left);      // a circle of 126 centred in 300
    EXPECT_EQ(213, wide.face.right);
    EXPECT_EQ(0, wide.face.top);
    EXPECT_EQ(126, wide.face.bottom);   // the band of 24 below it
    EXPECT_EQ(63, wide.radius);
    EXPECT_EQ(150, wide.centre.x);
    EXPECT_EQ(63, wide.centre.y);
    EXPECT_EQ(126, wide.band.top);
    EXPECT_EQ(149, wide.band.bottom);
    EXPECT_EQ(113, wide.hourUpDown.left);   // row of 6 * 8 + 26 centred in the band
    // Counted from the row's left edge: 113 + 15 is 128, six characters of 8 reach 176, a gap of 4
    // gives 180 and another 15 gives 195.
    EXPECT_EQ(128, wide.text.left);
    EXPECT_EQ(176, wide.text.right);
    EXPECT_EQ(180, wide.minuteUpDown.left);
    EXPECT_EQ(195, wide.ampmButton.left);
    EXPECT_EQ(227, wide.ampmButton.right);

    // Here the width is the limit, since 276 pixels remain above the band. The row of 74 starts at
    // (100 - 74) / 2 = 13.
    ClockLayout tall = ComputeClockLayout(100, 300, 8, 16, square);
    EXPECT_EQ(0, tall.face.left);
    EXPECT_EQ(100, tall.face.right);
    EXPECT_EQ(88, tall.face.top);       // (276 - 100) / 2
    EXPECT_EQ(188, tall.face.bottom);
    EXPECT_EQ(13, tall.hourUpDown.left);

    // A band narrower than the row widens on both sides.
    ClockLayout wideFont = ComputeClockLayout(300, 150, 30, 16, square);
    // The row is 6 * 30 + 26 = 206 wide and the face 126, so it starts at 87 + (126 - 206) / 2 =
    // 47 and ends at 253.
    EXPECT_EQ(47, wideFont.hourUpDown.left);
    EXPECT_EQ(47, wideFont.band.left);
    EXPECT_EQ(253, wideFont.band.right);
}

TEST(ClockFace, TinyControlHasNoNegativeFace)
{
    // The band needs 24 pixels, so a height of 5 would leave -19 for the face. The layout must not
    // pass that on as a negative size or radius.
    ClockLayout tiny = ComputeClockLayout(5, 5, 8, 16, ScreenRatio{1, 1});
    EXPECT_GE(tiny.face.right, tiny.face.left);
    EXPECT_GE(tiny.radius, 0);
    Face face;
    EXPECT_EQ(-1, PositionOfPoint(face.table, tiny.centre, tiny.radius, 4, 4));
    MarkLayout marks = ComputeMarkLayout(tiny, 1280, ScreenRatio{1, 1});
    EXPECT_EQ(2, marks.width);
    EXPECT_EQ(2, marks.height);
}

TEST(ClockTime, HostRecordsAreNormalisedInPlace)
{
    // All three fields are out of range, and the zeros must appear in the caller's array as well
    // as in the returned time.
    int32_t bad[3] = {25, 70, -1};
    ClockTime t = NormaliseHostTime(bad);
    EXPECT_EQ(0, bad[0]);
    EXPECT_EQ(0, bad[1]);
    EXPECT_EQ(0, bad[2]);
    EXPECT_EQ(0, Hour24(t));
    EXPECT_FALSE(t.afternoon);

    int32_t good[3] = {13, 5, 0};
    t = NormaliseHostTime(good);
    EXPECT_EQ(1, t.hour);
    EXPECT_TRUE(t.afternoon);
    EXPECT_EQ(13, Hour24(t));
}

TEST(ClockTime, StepRules)
{
    struct Case {
        int hour, minute;
        bool afternoon;
        bool stepMinute;
        int to;
        int hour24, minuteAfter;
    } cases[] = {
        {11, 59, false, true, 0, 12, 0},    // 11:59 am + 1 minute = 12:00 pm
        {11, 59, true, true, 0, 0, 0},      // 11:59 pm + 1 minute = 0:00 am
        {0, 0, false, true, 59, 23, 59},    // back across midnight
        {5, 30, false, true, 31, 5, 31},
        {11, 10, false, false, 0, 12, 10},  // hour 11 -> 0 toggles
        {0, 10, true, false, 11, 11, 10},
        {3, 10, true, false, 4, 16, 10},
    };
    for (const Case& c : cases) {
        // A time holds the hour as 0 to 11 plus an afternoon flag, so crossing between 11 and 0 in
        // either direction must flip the flag. Stepping 0:00 am back to minute 59 gives hour 11 in
        // the afternoon, which is 23:59.
        ClockTime t{c.hour, c.minute, 0, c.afternoon};
        if (c.stepMinute)
            StepMinute(&t, c.to);
        else
            StepHour(&t, c.to);
        EXPECT_EQ(c.hour24, Hour24(t)) << c.hour << ":" << c.minute << " -> " << c.to;
        EXPECT_EQ(c.minuteAfter, t.minute);
    }
}

}  // namespace
