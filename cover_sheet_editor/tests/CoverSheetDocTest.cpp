/*
 * Tests the in-memory cover sheet: conversion between page dots and display pixels, adding and
 * deleting objects, page sizes and the state of a new sheet. The tests work directly on the global
 * document and editor state, often setting counts and slots by hand, and then look at what a call
 * left there. Conversions rest on a page 1728 dots wide and a whole-number factor of dots per 1000
 * pixels. Objects of a kind sit in fixed arrays of 32, with the used slots first and a count
 * beside them.
 */
#include "CoverSheetDoc.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using test_support::messages;

namespace {

class CoverSheetDocTest : public EditorTest {};

// Looks at raw bytes, so pointers and padding must be zero too.
bool AllZero(const void* data, size_t size)
{
    const BYTE* bytes = (const BYTE*)data;
    for (size_t i = 0; i < size; ++i)
        if (bytes[i])
            return false;
    return true;
}

// At a display width of 1728 the factor is exactly 1000, so nothing is lost to rounding. x is
// checked after the first conversion and y after the way back.
TEST_F(CoverSheetDocTest, FullSizeConversionIsTheIdentity)
{
    g_CoverSheet.displayWidth = 1728;
    for (int c : {0, 1, 17, 863, 1727, 2743}) {
        POINT p = {c, c};
        DotsToDisplay(&p, 1, &g_CoverSheet);
        EXPECT_EQ(c, p.x);
        DisplayToDots(&p, 1, &g_CoverSheet);
        EXPECT_EQ(c, p.y);
    }
}

// There and back loses at most about one factor's worth of dots: objects
// edited at a low zoom snap to a coarse grid.
TEST_F(CoverSheetDocTest, RoundTripLossIsBoundedByTheFactor)
{
    for (int displayWidth : {300, 700, 864, 1500, 1728, 3456}) {
        g_CoverSheet.displayWidth = displayWidth;
        // For a width of 700 the factor is 1728000 / 700 = 2468 after truncation. Rounded up to
        // whole dots that is 3, plus 1, so the bound is 4.
        int factor = 1728 * 1000 / displayWidth;
        int bound = (factor + 999) / 1000 + 1;
        // 2744 is the height of the legal page, the tallest of the three.
        for (int c = 0; c <= 2744; ++c) {
            POINT p = {c, c};
            DotsToDisplay(&p, 1, &g_CoverSheet);
            DisplayToDots(&p, 1, &g_CoverSheet);
            ASSERT_LE(std::abs(p.x - c), bound) << displayWidth << " " << c;
        }
    }
}

// An empty or negative display counts as one pixel wide (1728000 dots per
// 1000 pixels); one too wide for a whole dot per 1000 pixels as one dot per
// 1000 pixels. Results past 32 bits stop at the ends.
TEST_F(CoverSheetDocTest, DegenerateDisplaySizesNeverDivideByZero)
{
    // In the first row the width 0 counts as 1, so 2743 dots become 2743000 / 1728000 = 1 pixel,
    // and 1 pixel becomes 1728 dots. Division cuts towards zero: -2743 gives -1, not -2. In the
    // fourth row the factor would be 0 and is raised to 1, so 100 dots become 100000 pixels and
    // 2500 pixels become 2 dots.
    const struct {
        int displayWidth;
        LONG dots, display;     // DotsToDisplay
        LONG pixels, pageDots;  // DisplayToDots
    } cases[] = {
        {0, 2743, 1, 1, 1728},
        {0, -2743, -1, -2000000, INT32_MIN},
        {-5, 100, 0, 2000000, INT32_MAX},
        {2000000, 100, 100000, 2500, 2},
        {2000000, 3000000, INT32_MAX, 300, 0},
        {2000000, -3000000, INT32_MIN, -2999, -2},
    };
    for (const auto& c : cases) {
        g_CoverSheet.displayWidth = c.displayWidth;
        POINT toDisplay[2] = {{c.dots, 7}, {11, 13}};
        DotsToDisplay(toDisplay, 1, &g_CoverSheet);
        EXPECT_EQ(c.display, toDisplay[0].x) << c.displayWidth << " " << c.dots;
        EXPECT_EQ(13, toDisplay[1].y);   // only the point asked for
        POINT toDots = {c.pixels, c.pixels};
        DisplayToDots(&toDots, 1, &g_CoverSheet);
        EXPECT_EQ(c.pageDots, toDots.x) << c.displayWidth << " " << c.pixels;
        EXPECT_EQ(c.pageDots, toDots.y) << c.displayWidth << " " << c.pixels;
    }
}

TEST_F(CoverSheetDocTest, ConvertsOnlyThePointsAskedFor)
{
    g_CoverSheet.displayWidth = 864;   // half size
    RECT r = {100, 200, 300, 400};
    // A RECT is passed as two points, left-top and right-bottom. With a count of 1 only the first
    // is halved, and right stays at 300. A caller that wants the whole rectangle must pass 2.
    DotsToDisplay((POINT*)&r, 1, &g_CoverSheet);
    EXPECT_EQ(50, r.left);
    EXPECT_EQ(100, r.top);
    EXPECT_EQ(300, r.right);
    g_CoverSheet.boxes[0].pageRect = {100, 200, 300, 400};
    g_CoverSheet.boxCount = 1;
    // This converts both corners of each counted object, so 300 and 400 become 150 and 200.
    RecomputeDisplayRects(&g_CoverSheet);
    EXPECT_EQ(150, g_CoverSheet.boxes[0].displayRect.right);
    EXPECT_EQ(200, g_CoverSheet.boxes[0].displayRect.bottom);
}

TEST_F(CoverSheetDocTest, DeletingTheFirstOfThreeTextsClosesTheGap)
{
    for (const char* text : {"one", "two", "three"})
        ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[g_CoverSheet.textCount++], text));
    g_Editor.selected = TRUE;
    g_Editor.selectionKind = OBJECT_TEXT;
    g_Editor.selectionIndex = 0;
    ASSERT_EQ(1, DeleteSelectedObject());
    EXPECT_EQ(2, g_CoverSheet.textCount);
    EXPECT_STREQ("two", g_CoverSheet.texts[0].text);
    EXPECT_STREQ("three", g_CoverSheet.texts[1].text);
    // After the shift the old last slot would still hold the text pointer now used by texts[1].
    // Zeroing it keeps two slots from sharing one block.
    EXPECT_TRUE(AllZero(&g_CoverSheet.texts[2], sizeof(TextObject)));
    EXPECT_FALSE(g_Editor.clean);
    EXPECT_EQ(0, g_Editor.selectionIndex);
    EXPECT_FALSE(g_Editor.selected);
    // Index 2 is now past the end, as two texts remain, and 9 is no object kind. Both are refused
    // with 0.
    EXPECT_EQ(0, DeleteCoverSheetObject(&g_CoverSheet, &g_Editor, OBJECT_TEXT, 2));
    EXPECT_EQ(0, DeleteCoverSheetObject(&g_CoverSheet, &g_Editor, 9, 0));
}

TEST_F(CoverSheetDocTest, TheThirtyThirdObjectIsRefused)
{
    // The limit check looks only at the count, so no boxes need to be filled in. With 31 there is
    // room for one more.
    g_CoverSheet.boxCount = 31;
    EXPECT_EQ(1, CheckObjectLimit(&g_CoverSheet, OBJECT_BOX));
    EXPECT_TRUE(messages.empty());
    g_CoverSheet.boxCount = 32;
    CoverSheetDoc before = g_CoverSheet;
    EXPECT_EQ(0, CheckObjectLimit(&g_CoverSheet, OBJECT_BOX));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("The maximum number of objects of this type\nhas been placed!", messages[0].text);
    // A refusal must leave the document unchanged, byte for byte.
    EXPECT_EQ(0, std::memcmp(&before, &g_CoverSheet, sizeof before));
    g_CoverSheet.boxCount = 0;
}

TEST_F(CoverSheetDocTest, FreeingLeavesEverySlotZeroed)
{
    ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[0], "x"));
    g_CoverSheet.textCount = 1;
    g_CoverSheet.boxes[3].lineWidth = 4;
    g_CoverSheet.boxCount = 4;
    g_CoverSheet.varTexts[0].type = 3;
    g_CoverSheet.varTextCount = 1;
    // This slot lies beyond bitmapCount, which is 0. Freeing must therefore clear the whole array
    // and not only the counted slots.
    std::strcpy(g_CoverSheet.bitmaps[31].path, "x.bmp");
    FreeCoverSheetObjects(&g_CoverSheet);
    // The object arrays come before pageWidth in the struct. A field added ahead of it would fall
    // under this zero check as well.
    size_t arrays = offsetof(CoverSheetDoc, pageWidth);
    EXPECT_TRUE(AllZero(&g_CoverSheet, arrays));
    EXPECT_EQ(0, g_CoverSheet.boxCount + g_CoverSheet.textCount + g_CoverSheet.varTextCount +
                 g_CoverSheet.bitmapCount + g_CoverSheet.metafileCount);
    EXPECT_EQ(1728, g_CoverSheet.pageWidth);   // the page stays
}

// The 2000 letters are cut to 1023, which leaves room for the closing NUL. The other fields come
// from the template.
TEST_F(CoverSheetDocTest, TextBlocksHoldAtMost1023Characters)
{
    TextObject templ = {};
    templ.pointSize = 11;
    std::string longText(2000, 'q');
    ASSERT_EQ(1, InitTextObject(&templ, &g_CoverSheet.texts[0], longText.c_str()));
    g_CoverSheet.textCount = 1;
    EXPECT_EQ(1023u, std::strlen(g_CoverSheet.texts[0].text));
    EXPECT_EQ(11, g_CoverSheet.texts[0].pointSize);
}

// Page codes 250 to 252 pair with menu ids 226 to 228. A value outside these falls back to letter,
// with a height of 2156, so callers needn't check first.
TEST(PageMaps, AreTotal)
{
    EXPECT_EQ(IDM_PAGE_LETTER, PageCodeToMenuId(250));
    EXPECT_EQ(IDM_PAGE_LEGAL, PageCodeToMenuId(251));
    EXPECT_EQ(IDM_PAGE_A4, PageCodeToMenuId(252));
    EXPECT_EQ(IDM_PAGE_LETTER, PageCodeToMenuId(999));
    EXPECT_EQ(IDM_PAGE_LETTER, PageCodeToMenuId(-1));
    EXPECT_EQ(PAGE_CODE_LETTER, MenuIdToPageCode(226));
    EXPECT_EQ(PAGE_CODE_LEGAL, MenuIdToPageCode(227));
    EXPECT_EQ(PAGE_CODE_A4, MenuIdToPageCode(228));
    EXPECT_EQ(PAGE_CODE_LETTER, MenuIdToPageCode(0));
    EXPECT_EQ(2744, PageHeightForMenuId(227));
    EXPECT_EQ(2292, PageHeightForMenuId(228));
    EXPECT_EQ(2156, PageHeightForMenuId(5));
}

// The page is 8.5 inches wide, so 96 dots per inch give 816 pixels and 120 give 1020. A resolution
// of 0 gives a scale of 1 in place of a division by zero.
TEST(FontScale, IsDotsOverWholeScreenPixels)
{
    EXPECT_DOUBLE_EQ(1728.0 / 816.0, FontScale(1728, 96));
    EXPECT_DOUBLE_EQ(1728.0 / 1020.0, FontScale(1728, 120));
    EXPECT_DOUBLE_EQ(1.0, FontScale(1728, 0));
}

} // namespace

namespace {

TEST_F(CoverSheetDocTest, StartAndNewGiveAnEmptyUntitledSheet)
{
    InitCoverSheetEditor(IDM_PAGE_A4);
    EXPECT_EQ(2292, g_CoverSheet.pageHeight);
    EXPECT_EQ(1728, g_CoverSheet.pageWidth);
    EXPECT_EQ(8500, g_CoverSheet.pageWidthThousandths);
    EXPECT_STREQ("untitled", g_Editor.fileName);
    EXPECT_TRUE(g_Editor.clean);
    EXPECT_STREQ("", g_Editor.header.notes);
    EXPECT_EQ(4, TextTemplate.borderWidth);
    EXPECT_EQ(BORDER_NONE, TextTemplate.border);
    EXPECT_EQ(BORDER_ROUND, VarTextTemplate.border);

    // The sheet is given a text, a name and an unsaved change so that the reset has something to
    // undo.
    ASSERT_EQ(1, InitTextObject(&TextTemplate, &g_CoverSheet.texts[0], "x"));
    g_CoverSheet.textCount = 1;
    g_Editor.hasName = TRUE;
    g_Editor.olderFile = TRUE;
    g_Editor.clean = FALSE;
    std::strcpy(g_Editor.savedPath, "C:\\x.cvr");
    NewCoverSheet();
    EXPECT_EQ(0, g_CoverSheet.textCount);
    EXPECT_FALSE(g_Editor.hasName);
    EXPECT_FALSE(g_Editor.olderFile);
    EXPECT_STREQ("", g_Editor.savedPath);
    EXPECT_STREQ("untitled", g_Editor.fileName);
    // Start-up leaves the notes empty, but a new sheet gets this default line.
    EXPECT_STREQ(";Dorvane Plus Fax Cover Sheet", g_Editor.header.notes);
    // The comparison covers 14 bytes, including the blank and the NUL that end the signature.
    EXPECT_EQ(0, std::memcmp("DV401970212v \0", g_Editor.header.signature, 14));

    SetCoverSheetPageSize(&g_CoverSheet, IDM_PAGE_LEGAL);
    EXPECT_EQ(2744, g_CoverSheet.pageHeight);
    // Changing the page size doesn't count as an edit.
    EXPECT_TRUE(g_Editor.clean);
}

TEST(VarTextTypes, TakeTheirLabelAndSample)
{
    VarTextObject v = {};
    SetVarTextType(&v, VTT_TOTAL_PAGES);
    EXPECT_STREQ("Pages Including Cover: ", v.label);
    EXPECT_STREQ("10", v.sample);
    // Setting a second type on the same object replaces the label and sample of the first.
    SetVarTextType(&v, VTT_TIME);
    EXPECT_STREQ("Time: ", v.label);
    EXPECT_STREQ("12:00AM", v.sample);
    EXPECT_EQ(VTT_TIME, v.type);
}

} // namespace
