/*
 * Paints and measures the owner-drawn items of the colour and width pickers. A full repaint fills
 * the background and draws the content, then the selection mark goes on top; a mere selection
 * change draws the mark alone. The item data carries the content, either a pointer to a ColorEntry
 * or the width itself. The colour sizes are measured once and kept, while a width item's height is
 * worked out on each call.
 */
#include "PickerDraw.h"

#include "PickerChoices.h"

namespace
{
const int kDefaultItemHeight = 16;

// The default font's cell height on the screen DC (16 without a DC).
int ScreenFontHeight()
{
    HDC hdc = ::GetDC(nullptr);
    if (hdc == nullptr)
        return kDefaultItemHeight;
    TEXTMETRIC tm;
    int height = ::GetTextMetrics(hdc, &tm) ? tm.tmHeight : kDefaultItemHeight;
    ::ReleaseDC(nullptr, hdc);
    return height;
}

void FillSolid(HDC hdc, const RECT& rc, COLORREF clr)
{
    HBRUSH brush = ::CreateSolidBrush(clr);
    ::FillRect(hdc, &rc, brush);
    ::DeleteObject(brush);
}

void FrameSolid(HDC hdc, const RECT& rc, COLORREF clr)
{
    HBRUSH brush = ::CreateSolidBrush(clr);
    ::FrameRect(hdc, &rc, brush);
    ::DeleteObject(brush);
}

void DrawSwatch(HDC hdc, const RECT& swatch, COLORREF clr)
{
    FillSolid(hdc, swatch, clr);
    // The frame keeps a swatch visible when its colour equals the background.
    FrameSolid(hdc, swatch, RGB(0, 0, 0));
}

void TextAt(HDC hdc, int x, int y, UINT align, const char* text)
{
    // The DC belongs to the caller, so its alignment is put back.
    UINT old = ::SetTextAlign(hdc, align);
    ::TextOut(hdc, x, y, text, lstrlen(text));
    ::SetTextAlign(hdc, old);
}

BOOL ShowsSelection(const DRAWITEMSTRUCT* pDIS)
{
    // ODA_SELECT comes both when the selection arrives and when it leaves. A full repaint has
    // wiped the old mark, so there it is needed only for a selected item.
    return (pDIS->itemAction & ODA_SELECT) ||
           ((pDIS->itemAction & ODA_DRAWENTIRE) && (pDIS->itemState & ODS_SELECTED));
}

struct MeasuredColorSize
{
    int width = 0;
    int height = -1;    // unset
};
}

void DrawColorItem(const DRAWITEMSTRUCT* pDIS, BOOL bCombo)
{
    // An empty list or combo sends itemID -1, which is unsigned in the structure, hence the cast.
    if ((int)pDIS->itemID < 0 || pDIS->itemData == 0)
        return;
    HDC hdc = pDIS->hDC;
    const ColorEntry& entry = *(const ColorEntry*)pDIS->itemData;
    BOOL bClosedField = bCombo && (pDIS->itemState & ODS_COMBOBOXEDIT);
    RECT r = pDIS->rcItem;
    r.top += 2;
    r.bottom -= 2;
    // The swatch is twice as wide as it is high. In a list item 16 high, r is 12 high, the swatch
    // runs from 2 to 26, the inverted part starts at 30 and the name at 31.
    int left = bCombo ? pDIS->rcItem.left + (bClosedField && entry.bHasColor ? 2 : 0) : 2;
    RECT swatch = { left, r.top, left + 2 * (r.bottom - r.top), r.bottom };
    RECT text = r;
    if (entry.bHasColor)
        text.left = swatch.right + 4;

    if (pDIS->itemAction & ODA_DRAWENTIRE)
    {
        FillSolid(hdc, pDIS->rcItem, ::GetBkColor(hdc));
        if (entry.bHasColor)
        {
            DrawSwatch(hdc, swatch, entry.clr);
            TextAt(hdc, swatch.right + 5, r.bottom, TA_LEFT | TA_BOTTOM, entry.szName);
        }
        else
        {
            int x = pDIS->rcItem.left + (pDIS->rcItem.right - pDIS->rcItem.left) / 2 - 1;
            TextAt(hdc, x, r.bottom, TA_CENTER | TA_BOTTOM, entry.szName);
        }
    }
    if (!ShowsSelection(pDIS))
        return;
    // Inverting the same rectangle again removes the mark, so one call serves both selecting and
    // deselecting. The rectangle starts right of the swatch, which keeps its true colour.
    if (!bClosedField)
        ::InvertRect(hdc, &text);
    else if ((pDIS->itemState & ODS_SELECTED) && entry.bHasColor)
    {
        // Only the swatch end of the closed field is repainted; the name stays as drawn.
        RECT field = { pDIS->rcItem.left, pDIS->rcItem.top, swatch.right + 2, pDIS->rcItem.bottom };
        FillSolid(hdc, field, RGB(255, 255, 255));
        DrawSwatch(hdc, swatch, entry.clr);
    }
}

void DrawLineWidthItem(const DRAWITEMSTRUCT* pDIS, BOOL bCombo)
{
    if ((int)pDIS->itemID < 0)
        return;
    HDC hdc = pDIS->hDC;
    BOOL bCustom = pDIS->itemData == LINE_WIDTH_CUSTOM;
    int width = (int)pDIS->itemData;
    BOOL bClosedField = bCombo && (pDIS->itemState & ODS_COMBOBOXEDIT);
    // The inset of 4 matches the 8 that measuring adds: width 5 gives an item 13 high and a bar 5
    // high.
    RECT bar = pDIS->rcItem;
    ::InflateRect(&bar, -1, bCustom ? -2 : -4);
    if (bCombo && !bCustom)
    {
        // Centres the bar in the combo item: for height 20 and width 5, d is 7. The division
        // rounds down, so the bottom is then set from the width to keep the bar exactly 5 high.
        int d = (pDIS->rcItem.bottom - pDIS->rcItem.top - width) / 2;
        bar = pDIS->rcItem;
        ::InflateRect(&bar, -1, -d);
        bar.bottom = bar.top + width;
    }

    auto drawContent = [&]() {
        if (bCustom)
            TextAt(hdc, bar.left + (bar.right - bar.left) / 2 - 1, bar.bottom, TA_CENTER | TA_BOTTOM,
                   GetCustomEntryText());
        else
            FillSolid(hdc, bar, RGB(0, 0, 0));
    };
    if (pDIS->itemAction & ODA_DRAWENTIRE)
    {
        FillSolid(hdc, pDIS->rcItem, ::GetBkColor(hdc));
        drawContent();
    }
    if (!ShowsSelection(pDIS))
        return;
    BOOL bSelected = (pDIS->itemState & ODS_SELECTED) != 0;
    if (bClosedField)
    {
        if (bSelected)
        {
            // The fill covers the content, which is therefore drawn again, with a transparent
            // background so that the text leaves no box on the yellow.
            FillSolid(hdc, pDIS->rcItem, RGB(255, 255, 0));
            int oldMode = ::SetBkMode(hdc, TRANSPARENT);
            drawContent();
            ::SetBkMode(hdc, oldMode);
        }
    }
    else if (bCustom)
        ::InvertRect(hdc, &bar);
    else
    {
        // The frame lies one pixel outside the bar. Deselecting draws it in the background colour,
        // which erases the red one.
        RECT frame = bar;
        ::InflateRect(&frame, 1, 1);
        FrameSolid(hdc, frame, bSelected ? RGB(255, 0, 0) : ::GetBkColor(hdc));
    }
}

void MeasureColorListItem(MEASUREITEMSTRUCT* pMIS)
{
    // The first call fixes the size, so names loaded later no longer change the width.
    static MeasuredColorSize size;
    if (size.height < 0)
    {
        size.height = kDefaultItemHeight;
        if (HDC hdc = ::GetDC(nullptr))
        {
            TEXTMETRIC tm;
            if (::GetTextMetrics(hdc, &tm))
                size.height = tm.tmHeight;
            int widest = 0;
            const ColorEntry* table = GetColorTable();
            for (int i = 1; i <= 16; i++)
            {
                SIZE extent;
                if (::GetTextExtentPoint32(hdc, table[i].szName, lstrlen(table[i].szName), &extent) &&
                    extent.cx > widest)
                    widest = extent.cx;
            }
            // Twice the height leaves room for the swatch: a widest name of 50 at height 16 gives
            // 50 + 32 + 3 = 85.
            size.width = widest + 2 * size.height + 3;
            ::ReleaseDC(nullptr, hdc);
        }
    }
    pMIS->itemWidth = size.width;
    pMIS->itemHeight = size.height;
}

void MeasureColorComboItem(MEASUREITEMSTRUCT* pMIS)
{
    static int height = ScreenFontHeight();
    pMIS->itemHeight = height;
}

void MeasureLineWidthItem(MEASUREITEMSTRUCT* pMIS)
{
    if (pMIS->itemData == LINE_WIDTH_CUSTOM)
        pMIS->itemHeight = ScreenFontHeight();
    else
        pMIS->itemHeight = (UINT)pMIS->itemData + 8;
}
