/*
 * Cuts tab-separated item texts into cells and rebuilds them, does the arithmetic of column edges,
 * and packs an item's text and data into one heap block. It makes no window calls: text widths
 * come through a callback and the scroll position as a plain offset. Edges are kept unscrolled, so
 * widening a column has to shift the ones after it. Record fields are found by the length of the
 * text, so a text must not change in place; a changed text needs a new record. Creating and
 * freeing records keeps an atomic count of those alive.
 */
#include "ListCells.h"

#include <atomic>
#include <stdlib.h>
#include <string.h>

namespace {

std::atomic<long> g_liveRecords{0};

// Start of `column` in text, or npos when the text has too few tabs.
size_t ColumnStart(const std::string& text, unsigned column)
{
    size_t at = 0;
    for (unsigned i = 0; i < column; ++i) {
        at = text.find('\t', at);
        if (at == std::string::npos)
            return at;
        // Steps past the tab: in "ab", tab, "c" the tab is at 2 and column 1 starts at 3.
        ++at;
    }
    return at;
}

}  // namespace

std::string CellText(const char* text, unsigned column)
{
    std::string all(text ? text : "");
    size_t start = ColumnStart(all, column);
    if (start == std::string::npos) {
        size_t lastTab = all.rfind('\t');
        return lastTab == std::string::npos ? all : all.substr(lastTab + 1);
    }
    // Two tabs in a row give an empty cell, since end then equals start.
    size_t end = all.find('\t', start);
    return all.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ReplaceCellText(const char* text, unsigned column, const char* cell, std::string* out)
{
    std::string all(text ? text : "");
    size_t start = ColumnStart(all, column);
    size_t next = start == std::string::npos ? start : all.find('\t', start);
    if (start == std::string::npos || next == std::string::npos) {
        // Nine tabs give any text at least ten columns. They are also added when the column is the
        // last one: replacing column 1 of "a", tab, "b" by "c" gives "a", tab, "c" and nine tabs.
        all.append(9, '\t');
        start = ColumnStart(all, column);
        next = start == std::string::npos ? start : all.find('\t', start);
    }
    if (start == std::string::npos)
        return false;
    size_t end = next == std::string::npos ? all.size() : next;
    all.replace(start, end - start, cell ? cell : "");
    *out = all;
    return true;
}

CellFit FitCellText(const char* text, size_t length, int cellWidth,
                    int (*measure)(void*, const char*, size_t), void* context)
{
    size_t n = 0;
    // The width must stay below cellWidth, not reach it. With 10 pixels a character, a cell of 55
    // and 8 characters, n stops at 5; two are given up for the periods, so 3 are drawn.
    while (n < length && measure(context, text, n + 1) < cellWidth)
        ++n;
    if (n == length)
        return CellFit{n, false};
    if (n > 2)
        return CellFit{n - 2, true};
    return CellFit{0, false};
}

void DistributeColumns(ColumnEdges columns[kMaxColumns], int count, int width)
{
    if (count <= 0)
        return;
    // Whole pixels only: 100 shared by 3 gives 33 each, and the last column ends at 99.
    int share = width / count;
    for (int i = 0; i < count && i < kMaxColumns; ++i) {
        columns[i].left = i * share;
        columns[i].right = (i + 1) * share;
    }
}

void SetColumnWidth(ColumnEdges columns[kMaxColumns], int column, int width)
{
    int difference = columns[column].left + width - columns[column].right;
    columns[column].right += difference;
    for (int i = column + 1; i < kMaxColumns; ++i) {
        columns[i].left += difference;
        columns[i].right += difference;
    }
}

int DividerHit(const ColumnEdges columns[kMaxColumns], int count, int scrollOffset,
               int x, int y, int headerHeight)
{
    if (y < 0 || y >= headerHeight)
        return -1;
    for (int i = 0; i < count && i < kMaxColumns; ++i) {
        // The zone is four pixels wide: a right edge at 100 answers to x from 98 to 101. Where
        // zones of narrow columns overlap, the leftmost column wins.
        int zoneLeft = columns[i].right - 2 - scrollOffset;
        if (x >= zoneLeft && x < zoneLeft + 4)
            return i;
    }
    return -1;
}

int TotalColumnWidth(const ColumnEdges columns[kMaxColumns], int count)
{
    int total = 0;
    for (int i = 0; i < count && i < kMaxColumns; ++i)
        total += columns[i].right - columns[i].left;
    return total;
}

int ScrollFirstColumn(int first, int count, ColumnScrollCode code, int position)
{
    switch (code) {
    case COLUMN_LEFT:
        return first > 0 ? first - 1 : 0;
    case COLUMN_RIGHT:
        return first < count - 1 ? first + 1 : first;
    case COLUMN_TO:
        if (position < 0 || position >= count)
            return first;
        return position;
    default:
        return first;
    }
}

ListItemRecord* CreateItemRecord(const char* text, const ItemRecordData& data)
{
    size_t length = strlen(text ? text : "");
    // The zeroed block already holds the NUL behind the text, which WriteItemRecord needs to find
    // where the fields begin.
    ListItemRecord* record = (ListItemRecord*)calloc(1, length + 1 + sizeof(ItemRecordData));
    if (!record)
        return nullptr;
    memcpy(record, text ? text : "", length);
    WriteItemRecord(record, data);
    ++g_liveRecords;
    return record;
}

void FreeItemRecord(ListItemRecord* record)
{
    if (!record)
        return;
    free(record);
    --g_liveRecords;
}

ItemRecordData ReadItemRecord(const ListItemRecord* record)
{
    ItemRecordData data;
    // Copied bytewise, because the fields follow the text at any address and may be unaligned.
    memcpy(&data, record + strlen(record) + 1, sizeof data);
    return data;
}

void WriteItemRecord(ListItemRecord* record, const ItemRecordData& data)
{
    memcpy(record + strlen(record) + 1, &data, sizeof data);
}

long LiveItemRecords()
{
    return g_liveRecords;
}
