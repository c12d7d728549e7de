/*
 * Checks the arithmetic that places and sizes objects on the page, and the composing of variable
 * texts, by calling the functions directly with fixed numbers. The cases concentrate on
 * truncation, minimum sizes and empty or zero input, where a small change in the order of
 * calculation shows at once. Rectangles are compared through one shared helper, and the variable
 * texts come from a builder that pairs each type with its label. The tests share no state and can
 * run in any order.
 */
#include "PageGeometry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FontHeight, TruncatesInTheOrderThatMatters)
{
    double scale96 = 1728.0 / 816.0;
    // 10 * 96 / 72 is 13.3, cut to 13, and 13 x 2.1176 is 27.5, cut to 27. Cutting only once at
    // the end would give 28.
    EXPECT_EQ(-27, FontHeightFor(10, 96, 1000, scale96));
    EXPECT_EQ(-12, FontHeightFor(10, 96, 500, scale96));   // -13 * 500 / 1000 = -6, x 2.117 = -12.7
    EXPECT_EQ(-6, FontHeightFor(10, 96, 250, scale96));    // -3 x 2.117 = -6.35
    EXPECT_EQ(-16, FontHeightFor(12, 96, 1000, 1.0));      // 16.5 -> 16
    EXPECT_EQ(0, FontHeightFor(10, 96, 0, scale96));
}

RECT R(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

void ExpectRect(const RECT& expected, const RECT& actual)
{
    EXPECT_EQ(expected.left, actual.left);
    EXPECT_EQ(expected.top, actual.top);
    EXPECT_EQ(expected.right, actual.right);
    EXPECT_EQ(expected.bottom, actual.bottom);
}

// The tighter side sets the scale. A 400 x 100 source in a 200 x 200 target becomes 200 wide and
// 200 * 100 / 400 = 50 high, so the bottom is 20 + 50 = 70. A source without width has no
// proportion to keep and fills the target.
TEST(FitProportional, KeepsTheSourceProportionsAtTheTopLeft)
{
    struct { RECT target, source, expected; } cases[] = {
        {R(10, 20, 210, 220), R(0, 0, 400, 100), R(10, 20, 210, 70)},    // wide source
        {R(10, 20, 210, 220), R(0, 0, 100, 400), R(10, 20, 60, 220)},    // tall source
        {R(0, 0, 300, 150), R(0, 0, 50, 25), R(0, 0, 300, 150)},         // equal
        {R(5, 5, 105, 55), R(0, 0, 0, 40), R(5, 5, 105, 55)},            // zero-width source: stretch
        {R(5, 5, 5, 55), R(0, 0, 10, 40), R(5, 5, 5, 55)},               // zero-width target
        {R(0, 0, 100, 100), R(0, 0, 100, 0), R(0, 0, 100, 0)},           // flat source
    };
    for (auto& c : cases) {
        RECT out;
        FitProportional(&out, &c.target, &c.source);
        ExpectRect(c.expected, out);
    }
}

TEST(NaturalSize, APictureKeepsItsOwnSize)
{
    RECT source, destination;
    RECT display = R(40, 50, 340, 250);
    ASSERT_EQ(1, NaturalSizeRects(&display, 1000, 10, 10, &source, &destination));
    ExpectRect(R(0, 0, 10, 10), source);
    ExpectRect(R(40, 50, 50, 60), destination);

    // At scale 500 each source pixel takes half a display pixel, so the 300 x 200 display area has
    // room for 600 x 400 of the source.
    ASSERT_EQ(1, NaturalSizeRects(&display, 500, 1000, 1000, &source, &destination));
    ExpectRect(R(0, 0, 600, 400), source);   // cut at the object's edges
    ExpectRect(display, destination);

    EXPECT_EQ(0, NaturalSizeRects(&display, 0, 10, 10, &source, &destination));
}

TEST(Frames, BoxAndBorderGeometry)
{
    FrameGeometry box = BoxFrameGeometry(R(0, 0, 100, 40), 3, true);
    ExpectRect(R(0, 0, 100, 40), box.outer);
    ASSERT_TRUE(box.hasInner);
    ExpectRect(R(3, 3, 97, 37), box.inner);
    EXPECT_EQ(6, box.outerCorner);    // min(40 / 2, 2 x 3)
    EXPECT_EQ(3, box.innerCorner);    // min(34 / 2, 3)

    // Two borders of 3 use up the whole height of 6, which leaves no inner rectangle.
    FrameGeometry thin = BoxFrameGeometry(R(0, 0, 100, 6), 3, true);
    EXPECT_FALSE(thin.hasInner);      // no room inside: filled whole
    EXPECT_EQ(3, thin.outerCorner);

    // A box of this size would get corner 6, from min(14 / 2, 6); a text border starts from the
    // inner height, 14 - 6 = 8.
    FrameGeometry text = TextBorderGeometry(R(0, 0, 100, 14), 3, true);
    EXPECT_EQ(4, text.outerCorner);   // from the inner height: min(8 / 2, 6)
    FrameGeometry square = TextBorderGeometry(R(0, 0, 100, 14), 3, false);
    EXPECT_EQ(0, square.outerCorner);

    // An empty rectangle grows to one pixel each way, and a scaled width never falls below 1: 1 *
    // 500 / 1000 would be 0.
    FrameGeometry empty = BoxFrameGeometry(R(7, 7, 7, 7), 1, false);
    ExpectRect(R(7, 7, 8, 8), empty.outer);
    EXPECT_EQ(1, ScaledWidth(1, 500));
    EXPECT_EQ(2, ScaledWidth(4, 500));
}

// The type must be 0 to 10, as it indexes the labels. Bit 0x10 of border hides the label.
VarTextObject VarText(int type, bool labelHidden)
{
    VarTextObject v = {};
    static const char* labels[] = {"To: ", "Company: ", "At: ", "From: ", "Company: ", "Fax: ",
                                   "Voice: ", "Time: ", "Date: ", "Notes: ", "Pages Including Cover: "};
    std::strcpy(v.label, labels[type]);
    std::strcpy(v.sample, "Sample");
    v.type = (short)type;
    v.border = labelHidden ? 0x11 : 0x01;
    return v;
}

TEST(ComposeVarText, LabelAndValue)
{
    CoverSheetFillIn fill = {};
    // Types 0 to 8 take their value from this array; 9 uses notes and 10 uses pageCount.
    for (int type = 0; type <= 8; ++type)
        std::snprintf(fill.values[type], FILLIN_VALUE_SIZE, "value %d", type);
    std::memset(fill.values[3], 'z', FILLIN_VALUE_SIZE);   // no NUL within its 40 bytes
    fill.notes = "Notes: short";
    fill.pageCount = 3;

    VarTextObject to = VarText(0, false);
    EXPECT_EQ("To: Sample", ComposeVarText(&to, nullptr));
    VarTextObject hidden = VarText(0, true);
    EXPECT_EQ("Sample", ComposeVarText(&hidden, nullptr));
    EXPECT_EQ("To: value 0", ComposeVarText(&to, &fill));
    EXPECT_EQ("value 0", ComposeVarText(&hidden, &fill));
    VarTextObject date = VarText(8, false);
    EXPECT_EQ("Date: value 8", ComposeVarText(&date, &fill));
    VarTextObject sender = VarText(3, true);
    EXPECT_EQ(std::string(40, 'z'), ComposeVarText(&sender, &fill));

    VarTextObject pages = VarText(10, false);
    EXPECT_EQ("Pages Including Cover: 3", ComposeVarText(&pages, &fill));

    VarTextObject notes = VarText(9, false);
    EXPECT_EQ("Notes: short", ComposeVarText(&notes, &fill));
    // The notes string brings its own label, so hiding it cuts the label's length, 7 characters,
    // off the front. A string shorter than that gives an empty result.
    VarTextObject notesHidden = VarText(9, true);
    EXPECT_EQ("short", ComposeVarText(&notesHidden, &fill));
    fill.notes = "abc";   // shorter than the label
    EXPECT_EQ("", ComposeVarText(&notesHidden, &fill));
    fill.notes = nullptr;
    EXPECT_EQ("", ComposeVarText(&notes, &fill));

    // The type is changed after building, because 42 would read past the end of the label table.
    VarTextObject unknown = VarText(0, false);
    unknown.type = 42;
    EXPECT_EQ("To: ", ComposeVarText(&unknown, &fill));
}

} // namespace
