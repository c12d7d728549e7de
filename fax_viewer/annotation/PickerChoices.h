// What the colour and line-width pickers decide, apart from drawing: the
// process-wide colour table, which entry a colour selects, the order of
// entries, and the digit rules of the Line Width and Set Color edits.
#pragma once

#include "String.h"
#include "WinTypes.h"

// One entry of the colour table; a list's item data points at it.
struct ColorEntry
{
    COLORREF clr;
    char szName[24];
    BOOL bHasColor;
};

// Fill flags of a colour list.
enum : UINT
{
    COLORS_STANDARD = 1,
    COLORS_CUSTOM = 2,
    COLORS_NONE = 4
};

const int COLOR_TABLE_SIZE = 18;
const int COLOR_ENTRY_NONE = 0;
const int COLOR_ENTRY_CUSTOM = 17;
const UINT IDS_COLOR_FIRST = 10920;     // "-None-"; the names follow in table order
const UINT IDS_CUSTOM_ENTRY = 10634;    // "-Custom-" of the line-width lists
const DWORD LINE_WIDTH_CUSTOM = 0x7FFFFFFF;
const int LINE_WIDTH_ENTRIES = 11;      // 1 to 10, then "-Custom-"

// The table itself: one per process, its names reloaded by LoadColorNames.
ColorEntry* GetColorTable();
// Names from the string table, each cut to 19 characters.
void LoadColorNames();
// The shared "-Custom-" text of the line-width lists, loaded once.
const CString& GetCustomEntryText();

// The table entries a list filled with these flags holds, in order.
int ColorEntriesForFlags(UINT nFlags, int* pEntries);
// The list index SelectColor chooses in a list filled with nFlags.
int SelectColorIndex(UINT nFlags, COLORREF clr, BOOL bNone);
// The list index for a colour after a component edit: the first entry
// with that colour, else "-Custom-" when present, else 0.
int MatchColorIndex(UINT nFlags, COLORREF clr);
// Owner-draw comparison (lists are never sorted, so never called by the
// system): <0, 0, >0.
int CompareColorEntries(const ColorEntry& a, const ColorEntry& b);
int CompareLineWidths(DWORD a, DWORD b);

// The width list's entry for a width: w <= 1 -> 0, up to 10 -> w - 1,
// else "-Custom-" (10). Out-of-table widths are clamped, never indexed.
int LineWidthIndex(int nWidth);

// The digit characters of a text, in order (non-digits dropped).
CString CollectDigits(const char* pszText);
// An edit's value from its digits: FALSE when it has none; clamped to
// [nMin, nMax], bClamped telling whether the text must be rewritten.
BOOL ParseDigits(const char* pszText, int nMin, int nMax, int& nValue, BOOL& bClamped);
