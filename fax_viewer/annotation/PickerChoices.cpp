/*
 * Decides which entry a colour or width selects and how typed digits become a value. Positions in
 * the one colour table serve as entry numbers, and lists are filled in the order none, sixteen
 * standard colours, custom. The index functions compute a list position from that order without
 * looking at the list, so they need the flags the list was filled with.
 */
#include "PickerChoices.h"

#include <string.h>

namespace
{
// The order is fixed by the string ids and by the entry constants. COLORREF keeps red in the low
// byte, so 0x000080 is Maroon and 0x800000 is Navy.
ColorEntry g_colorTable[COLOR_TABLE_SIZE] = {
    { 0x000000, "-None-", FALSE },  { 0x000000, "Black", TRUE },   { 0x000080, "Maroon", TRUE },
    { 0x008000, "Green", TRUE },    { 0x008080, "Olive", TRUE },   { 0x800000, "Navy", TRUE },
    { 0x800080, "Purple", TRUE },   { 0x808000, "Teal", TRUE },    { 0x808080, "Gray", TRUE },
    { 0xC0C0C0, "Silver", TRUE },   { 0x0000FF, "Red", TRUE },     { 0x00FF00, "Lime", TRUE },
    { 0x00FFFF, "Yellow", TRUE },   { 0xFF0000, "Blue", TRUE },    { 0xFF00FF, "Fuchsia", TRUE },
    { 0xFFFF00, "Aqua", TRUE },     { 0xFFFFFF, "White", TRUE },   { 0x000000, "-Custom-", FALSE },
};

int ColorSum(COLORREF clr)
{
    return GetRValue(clr) + GetGValue(clr) + GetBValue(clr);
}
}

ColorEntry* GetColorTable()
{
    return g_colorTable;
}

void LoadColorNames()
{
    for (int i = 0; i < COLOR_TABLE_SIZE; i++)
    {
        CString name;
        // A name that cannot be loaded keeps its present text.
        if (!name.LoadString(IDS_COLOR_FIRST + i))
            continue;
        // The names are read into 20 characters.
        strncpy(g_colorTable[i].szName, name, 19);
        // strncpy writes no terminator when the name has 19 characters or more.
        g_colorTable[i].szName[19] = '\0';
    }
}

const CString& GetCustomEntryText()
{
    static CString text;
    // The fallback is kept as well, so a missing string is not looked for again.
    if (text.IsEmpty() && !text.LoadString(IDS_CUSTOM_ENTRY))
        text = "-Custom-";
    return text;
}

// pEntries needs room for COLOR_TABLE_SIZE entries: with all three flags set, 1 + 16 + 1 = 18 are
// written.
int ColorEntriesForFlags(UINT nFlags, int* pEntries)
{
    int n = 0;
    if (nFlags & COLORS_NONE)
        pEntries[n++] = COLOR_ENTRY_NONE;
    if (nFlags & COLORS_STANDARD)
        for (int i = 1; i <= 16; i++)
            pEntries[n++] = i;
    if (nFlags & COLORS_CUSTOM)
        pEntries[n++] = COLOR_ENTRY_CUSTOM;
    return n;
}

int SelectColorIndex(UINT nFlags, COLORREF clr, BOOL bNone)
{
    // The list position of the first standard colour: Black is at 1 behind "-None-", else at 0.
    int first = (nFlags & COLORS_NONE) ? 1 : 0;
    if ((nFlags & COLORS_NONE) && bNone)
        return 0;
    if (nFlags & COLORS_STANDARD)
        for (int i = 0; i < 16; i++)
            if (g_colorTable[1 + i].clr == clr)
                return first + i;
    return (nFlags & COLORS_CUSTOM) ? first + 16 : first;
}

int MatchColorIndex(UINT nFlags, COLORREF clr)
{
    int entries[COLOR_TABLE_SIZE];
    int n = ColorEntriesForFlags(nFlags, entries);
    // The entries without a colour hold 0 in clr, so black would match "-None-" if bHasColor were
    // not tested.
    for (int i = 0; i < n; i++)
        if (g_colorTable[entries[i]].bHasColor && g_colorTable[entries[i]].clr == clr)
            return i;
    return (nFlags & COLORS_CUSTOM) ? n - 1 : 0;
}

int CompareColorEntries(const ColorEntry& a, const ColorEntry& b)
{
    if (!a.bHasColor && !b.bHasColor)
        return strcmp(a.szName, b.szName);
    if (!a.bHasColor)
        return 1;
    if (!b.bHasColor)
        return -1;
    if (a.clr == b.clr)
        return 0;
    // The smaller component sum comes first: Maroon with 128 goes before Silver with 576.
    int sumA = ColorSum(a.clr), sumB = ColorSum(b.clr);
    if (sumA != sumB)
        return sumA < sumB ? -1 : 1;
    if (GetBValue(a.clr) > GetBValue(b.clr) || GetGValue(a.clr) > GetGValue(b.clr) ||
        GetRValue(a.clr) > GetRValue(b.clr))
        return -1;
    return 1;
}

int CompareLineWidths(DWORD a, DWORD b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int LineWidthIndex(int nWidth)
{
    if (nWidth <= 1)
        return 0;
    return nWidth <= 10 ? nWidth - 1 : LINE_WIDTH_ENTRIES - 1;
}

CString CollectDigits(const char* pszText)
{
    CString digits;
    for (const char* p = pszText; *p != '\0'; p++)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    return digits;
}

BOOL ParseDigits(const char* pszText, int nMin, int nMax, int& nValue, BOOL& bClamped)
{
    CString digits = CollectDigits(pszText);
    bClamped = FALSE;
    // Without digits nValue is left as it was. A minus sign is dropped too, so "-5" reads as 5.
    if (digits.IsEmpty())
        return FALSE;
    long value = 0;
    // Growth stops above 100000, so that a long text cannot overflow: "1234567" stays at 123456
    // and is then held against the limits.
    for (int i = 0; i < digits.GetLength(); i++)
        value = value > 100000 ? value : value * 10 + (digits[i] - '0');
    if (value < nMin || value > nMax)
    {
        value = value < nMin ? nMin : nMax;
        bClamped = TRUE;
    }
    nValue = (int)value;
    return TRUE;
}
