// State of a list header control, shared by its window procedure and the
// subclass of its list box.
#pragma once

#include "QuilletInternal.h"

#include "ListCells.h"

struct ColumnRecord {
    char title[kColumnTitleSize];
    UINT format;
};

struct ListHeaderState {
    HWND control;
    HWND listBox;
    HWND scrollBar;
    HCURSOR sizingCursor;
    HINSTANCE instance;
    RECT header;
    RECT list;
    RECT scroll;
    RECT sizingLine;
    int scrollOffset;
    int firstVisible;
    HFONT headerFont;
    int headerHeight;
    int columnCount;
    bool sizing;
    int sizedColumn;
    int sortKeys[2];
    int sortTypes[2];
    ColumnRecord columns[kMaxColumns];
    ColumnEdges edges[kMaxColumns];
    UINT dragMessage;
    POINT pressPoint;
    int distance;
    bool pass;
    WNDPROC oldListProc;
    int rightButtonMode;
};

ListHeaderState* ListHeaderOf(HWND control);
