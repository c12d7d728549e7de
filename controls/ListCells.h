// Cells, columns and item records of the list header control. Portable.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

constexpr int kMaxColumns = 10;
constexpr size_t kColumnTitleSize = 50;

// The text of `column` of a tab-separated item text: between the column-th
// tab and the next (column 0 from the start); with too few tabs, the text
// after the last tab.
std::string CellText(const char* text, unsigned column);

// The item text with `column` replaced by `cell` into *out; nine tabs are
// appended first when the column does not exist yet. False (and *out left
// as it was) when even the padded text has no such column.
bool ReplaceCellText(const char* text, unsigned column, const char* cell, std::string* out);

// How many leading characters of a cell text are drawn in a cell of
// `cellWidth` pixels, and whether two periods follow them. `measure` gives
// the width of the first n characters.
struct CellFit {
    size_t characters;
    bool ellipsis;
};
CellFit FitCellText(const char* text, size_t length, int cellWidth,
                    int (*measure)(void* context, const char* text, size_t n), void* context);

// Column edges (left, right) in unscrolled header coordinates.
struct ColumnEdges {
    int32_t left, right;
};

// Shares `width` equally among `count` columns from the left.
void DistributeColumns(ColumnEdges columns[kMaxColumns], int count, int width);
// Sets one column's width; the columns after it move by the difference.
void SetColumnWidth(ColumnEdges columns[kMaxColumns], int column, int width);
// The column whose right divider zone holds (x, y); -1 when none.
int DividerHit(const ColumnEdges columns[kMaxColumns], int count, int scrollOffset,
               int x, int y, int headerHeight);
int TotalColumnWidth(const ColumnEdges columns[kMaxColumns], int count);

enum ColumnScrollCode {
    COLUMN_LEFT, COLUMN_RIGHT, COLUMN_TO, COLUMN_NONE
};
// The first visible column after a scroll request.
int ScrollFirstColumn(int first, int count, ColumnScrollCode code, int position);

// The record behind every list item: the text and its NUL, then the other
// fields packed right behind it without alignment. A record pointer is
// thus also its text, which the list box's own string compares rely on.
typedef char ListItemRecord;

struct ItemRecordData {
    uint32_t font;
    uint32_t colour;
    uint32_t itemData;
    uint32_t bitmaps[kMaxColumns];
};
static_assert(sizeof(ItemRecordData) == 52, "the record's fields are 13 words");

ListItemRecord* CreateItemRecord(const char* text, const ItemRecordData& data);
void FreeItemRecord(ListItemRecord* record);
ItemRecordData ReadItemRecord(const ListItemRecord* record);
void WriteItemRecord(ListItemRecord* record, const ItemRecordData& data);
// Records alive now; the tests check that every record is freed.
long LiveItemRecords();
