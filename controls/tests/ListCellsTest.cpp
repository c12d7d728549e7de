/*
 * Checks the list header's calculations without creating a window: reading and replacing
 * tab-separated cells, fitting text to a width, placing and scrolling columns, and packing an
 * item's record. Most of it is tables of inputs with their expected results. Widths are measured
 * through a callback, so a fixed width per character replaces a real font here. The one piece of
 * shared state is the count of live records, which the last test compares before and after.
 */
#include "ListCells.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

TEST(ListCells, CellTextTable)
{
    struct Case {
        const char* text;
        unsigned column;
        const char* cell;
    } cases[] = {
        {"a\tb\tc", 0, "a"}, {"a\tb\tc", 1, "b"}, {"a\tb\tc", 2, "c"},
        {"a\tb\tc", 5, "c"},          // too few tabs: after the last one
        {"abc", 3, "abc"},
        {"a\t\tc", 1, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.cell, CellText(c.text, c.column)) << c.text << " " << c.column;
}

// Folds the reply and the output into one string, so a refusal that had still written to the
// caller's text would show up in the comparison.
std::string Replaced(const char* text, unsigned column, const char* cell)
{
    std::string out = "<untouched>";
    return ReplaceCellText(text, column, cell, &out) ? out : "<refused> " + out;
}

TEST(ListCells, ReplacingAMissingColumnPadsWithNineTabs)
{
    // Column 3 is missing, so nine tabs are added to the end of "a\tb". The text's own tab and two
    // of the new ones lead up to the cell, and the other seven stay behind it.
    EXPECT_EQ("a\tb\t\tnew\t\t\t\t\t\t\t", Replaced("a\tb", 3, "new"));
    EXPECT_EQ("x\tb", Replaced("a\tb", 0, "x"));
    EXPECT_EQ("a\tlonger\tc", Replaced("a\tb\tc", 1, "longer"));
    std::string t = Replaced("a\tb", 3, "new");
    EXPECT_EQ("", CellText(t.c_str(), 2));
    EXPECT_EQ("new", CellText(t.c_str(), 3));
    EXPECT_EQ("", CellText(t.c_str(), 4));
}

// Nine tabs make at most nine more columns: a column past them is refused
// and the caller's text is left alone.
TEST(ListCells, AColumnPastThePaddingIsRefused)
{
    // The highest column is the number of tabs in the text plus nine: 0 + 9 = 9 here, and 3 + 9 =
    // 12 for the text with four cells below.
    EXPECT_EQ("a\t\t\t\t\t\t\t\t\tz", Replaced("a", 9, "z"));
    EXPECT_EQ("<refused> <untouched>", Replaced("a", 10, "z"));
    // Above the range of a signed int, so a comparison made in int would see a negative column and
    // let it through.
    EXPECT_EQ("<refused> <untouched>", Replaced("", 4000000000u, "z"));
    EXPECT_EQ("0\t1\t2\t3\t\t\t\t\t\t\t\t\tz", Replaced("0\t1\t2\t3", 12, "z"));
    EXPECT_EQ("<refused> <untouched>", Replaced("0\t1\t2\t3", 13, "z"));
}

TEST(ListCells, ReplacingInAHugeTextNeedsNoFixedBuffer)
{
    std::string big(20000, 'x');
    std::string cell(9000, 'y');
    std::string result = Replaced(big.c_str(), 1, cell.c_str());
    EXPECT_EQ(big, CellText(result.c_str(), 0));
    EXPECT_EQ(cell, CellText(result.c_str(), 1));
}

// Stands in for a font: n characters are 10 * n pixels wide, whatever they are.
int TenPixelsEach(void*, const char*, size_t n)
{
    return (int)n * 10;
}

TEST(ListCells, FitTable)
{
    // Text fits only when it is narrower than the width, not equal to it. At 60, five characters
    // (50) fit and six (60) do not; two of the five give way to the periods, leaving 3. At 30 only
    // two fit, so no letter would be left beside the periods.
    struct Case {
        const char* text;
        int width;
        size_t characters;
        bool ellipsis;
    } cases[] = {
        {"abcdef", 61, 6, false},   // 60 < 61: all of it
        {"abcdef", 60, 3, true},    // 5 fit, so 3 and two periods
        {"abcdef", 31, 1, true},
        {"abcdef", 30, 0, false},   // only two fit: nothing
        {"ab", 21, 2, false},
    };
    for (const Case& c : cases) {
        CellFit fit = FitCellText(c.text, strlen(c.text), c.width, TenPixelsEach, nullptr);
        EXPECT_EQ(c.characters, fit.characters) << c.text << " in " << c.width;
        EXPECT_EQ(c.ellipsis, fit.ellipsis) << c.text << " in " << c.width;
    }
}

TEST(ListCells, ColumnsShareTheWidthAndMoveTogether)
{
    ColumnEdges columns[kMaxColumns] = {};
    DistributeColumns(columns, 3, 100);
    EXPECT_EQ(0, columns[0].left);
    // 100 / 3 is 33 for each column; the odd pixel is left over, so the last edge is 99.
    EXPECT_EQ(33, columns[0].right);
    EXPECT_EQ(66, columns[2].left);
    EXPECT_EQ(99, columns[2].right);
    // Column 0 grows from 33 to 50, and the columns after it move right by 17 and keep their width
    // of 33.
    SetColumnWidth(columns, 0, 50);
    EXPECT_EQ(50, columns[0].right);
    EXPECT_EQ(50, columns[1].left);
    EXPECT_EQ(83, columns[1].right);
    EXPECT_EQ(116, columns[2].right);
    EXPECT_EQ(116, TotalColumnWidth(columns, 3));

    DistributeColumns(columns, 0, 100);   // nothing to share: no division
}

TEST(ListCells, DividerZonesAreFourPixelsAroundEachRightEdge)
{
    ColumnEdges columns[kMaxColumns] = {{0, 50}, {50, 120}};
    // The arguments after the count are the scroll offset, x, y and the header's height. For the
    // edge at 50 the zone is 48 to 51.
    EXPECT_EQ(0, DividerHit(columns, 2, 0, 48, 5, 20));
    EXPECT_EQ(0, DividerHit(columns, 2, 0, 51, 5, 20));
    EXPECT_EQ(-1, DividerHit(columns, 2, 0, 52, 5, 20));
    EXPECT_EQ(-1, DividerHit(columns, 2, 0, 47, 5, 20));
    // 68 + 50 = 118, the first pixel of the zone around the edge at 120.
    EXPECT_EQ(1, DividerHit(columns, 2, 50, 68, 5, 20));   // scrolled by 50
    EXPECT_EQ(-1, DividerHit(columns, 2, 0, 49, 25, 20));  // below the header
}

TEST(ListCells, ScrollingByColumns)
{
    EXPECT_EQ(1, ScrollFirstColumn(0, 2, COLUMN_RIGHT, 0));
    // Column 1 is the last of the two, so it stays first in view.
    EXPECT_EQ(1, ScrollFirstColumn(1, 2, COLUMN_RIGHT, 0));
    EXPECT_EQ(0, ScrollFirstColumn(0, 2, COLUMN_LEFT, 0));
    EXPECT_EQ(2, ScrollFirstColumn(0, 4, COLUMN_TO, 2));
    // There is no column 9 among four, so the view goes back to column 0.
    EXPECT_EQ(0, ScrollFirstColumn(0, 4, COLUMN_TO, 9));
    EXPECT_EQ(3, ScrollFirstColumn(3, 4, COLUMN_NONE, 0));
}

TEST(ListCells, RecordPacksItsFieldsRightAfterTheText)
{
    // Only the difference counts, so records alive from elsewhere do not matter.
    long before = LiveItemRecords();
    ItemRecordData data = {};
    data.font = 0x11223344;
    data.colour = 0xFF;
    data.itemData = 7;
    data.bitmaps[9] = 0xABCD;
    ListItemRecord* record = CreateItemRecord("ab", data);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(before + 1, LiveItemRecords());
    // The text and its closing zero take three bytes and the fields follow without alignment, low
    // byte first: font at 3, colour at 7, item data at 11.
    const unsigned char expected[] = {'a', 'b', 0, 0x44, 0x33, 0x22, 0x11, 0xFF, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(0, memcmp(expected, record, sizeof expected));
    // 3 bytes of text, 12 of the three fields and 36 of the nine bitmaps before it: offset 51 is
    // the low byte of the tenth.
    EXPECT_EQ(0xCD, (unsigned char)record[3 + 12 + 36]);
    EXPECT_EQ(0xABCDu, ReadItemRecord(record).bitmaps[9]);
    FreeItemRecord(record);
    EXPECT_EQ(before, LiveItemRecords());
}

}  // namespace
