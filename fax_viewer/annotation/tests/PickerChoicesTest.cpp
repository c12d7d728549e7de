// The pickers' choices without a window: which entry a colour selects, the
// order of entries, and the digit rules of the width and colour edits.
#include "PickerChoices.h"

#include <gtest/gtest.h>

namespace
{
const COLORREF kOrange = 0x0080FF;

TEST(PickerChoicesTest, SelectColorPicksTheEntryTheListHolds)
{
    struct Case
    {
        UINT flags;
        COLORREF clr;
        BOOL none;
        int index;
    } cases[] = {
        { 7, 0x0000FF, FALSE, 10 },     // Red after "-None-"
        { 3, 0x0000FF, FALSE, 9 },      // Red without "-None-"
        { 7, 0x000000, FALSE, 1 },      // Black, not "-None-"
        { 3, 0x000000, FALSE, 0 },      // Black, not "-Custom-"
        { 7, 0x0000FF, TRUE, 0 },       // none wins whatever the colour
        { 3, 0x0000FF, TRUE, 9 },       // no "-None-" entry: the colour
        { 7, kOrange, FALSE, 17 },      // unmatched: "-Custom-"
        { 3, kOrange, FALSE, 16 },
        { 5, kOrange, FALSE, 1 },       // no "-Custom-": the first colour
        { 1, kOrange, FALSE, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, SelectColorIndex(c.flags, c.clr, c.none)) << c.flags << " " << c.clr;
}

TEST(PickerChoicesTest, FillFlagsChooseEntriesInTableOrder)
{
    int entries[COLOR_TABLE_SIZE];
    EXPECT_EQ(18, ColorEntriesForFlags(7, entries));
    EXPECT_EQ(COLOR_ENTRY_NONE, entries[0]);
    EXPECT_EQ(1, entries[1]);
    EXPECT_EQ(COLOR_ENTRY_CUSTOM, entries[17]);
    EXPECT_EQ(17, ColorEntriesForFlags(3, entries));
    EXPECT_EQ(1, entries[0]);
    EXPECT_EQ(COLOR_ENTRY_CUSTOM, entries[16]);
    EXPECT_EQ(16, ColorEntriesForFlags(1, entries));
}

TEST(PickerChoicesTest, MatchAfterAnEditIgnoresTheEntriesWithoutColour)
{
    EXPECT_EQ(1, MatchColorIndex(7, 0x000000));     // "Black", never "-None-"
    EXPECT_EQ(17, MatchColorIndex(7, kOrange));
    EXPECT_EQ(0, MatchColorIndex(5, kOrange));
    EXPECT_EQ(11, MatchColorIndex(3, 0x00FFFF));    // Yellow, table entry 12
}

TEST(PickerChoicesTest, CompareOrdersBySumThenBlueGreenRed)
{
    const ColorEntry* t = GetColorTable();
    struct Case
    {
        int a, b, sign;
    } cases[] = {
        { 1, 16, -1 },          // Black before White
        { 16, 1, 1 },
        { 10, 10, 0 },
        { 13, 10, -1 },         // Blue before Red: equal sums, bigger blue
        { 10, 13, -1 },         // each component tested on its own: Red's red wins too
        { 11, 10, -1 },         // Lime before Red: bigger green
        { 1, 0, -1 },           // a colour before an entry without one
        { 0, 1, 1 },
        { 0, 17, 1 },           // by name, bytes: "-None-" after "-Custom-"
    };
    for (const Case& c : cases)
    {
        int r = CompareColorEntries(t[c.a], t[c.b]);
        EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << c.a << " " << c.b;
    }
    EXPECT_LT(CompareLineWidths(10, LINE_WIDTH_CUSTOM), 0);
    EXPECT_EQ(0, CompareLineWidths(3, 3));
}

TEST(PickerChoicesTest, WidthIndexIsClampedToTheTable)
{
    struct Case
    {
        int width, index;
    } cases[] = { { -5, 0 }, { 0, 0 }, { 1, 0 }, { 7, 6 }, { 10, 9 }, { 11, 10 }, { 99, 10 }, { 100000, 10 } };
    for (const Case& c : cases)
        EXPECT_EQ(c.index, LineWidthIndex(c.width)) << c.width;
}

TEST(PickerChoicesTest, EditsTakeTheirDigitsAndClamp)
{
    struct Case
    {
        const char* text;
        int min, max;
        BOOL parsed;
        int value;
        BOOL clamped;
    } cases[] = {
        { "15", 1, 99, TRUE, 15, FALSE },
        { "7", 1, 99, TRUE, 7, FALSE },
        { "0", 1, 99, TRUE, 1, TRUE },
        { "a5", 1, 99, TRUE, 5, FALSE },
        { "300", 0, 255, TRUE, 255, TRUE },
        { "99999999999", 0, 255, TRUE, 255, TRUE },
        { "", 1, 99, FALSE, -7, FALSE },
        { "ab", 0, 255, FALSE, -7, FALSE },
    };
    for (const Case& c : cases)
    {
        int value = -7;
        BOOL clamped = 2;
        EXPECT_EQ(c.parsed, ParseDigits(c.text, c.min, c.max, value, clamped)) << c.text;
        EXPECT_EQ(c.value, value) << c.text;
        EXPECT_EQ(c.clamped, clamped) << c.text;
    }
    EXPECT_EQ(CString("12"), CollectDigits("x1-2"));
}
}
