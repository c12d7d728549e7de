// What the colour list box and the colour combo box share: their entries
// are colour table entries chosen by the fill flags, selected by colour.
// TBase is the subclassed list or combo box; both answer the same
// GetCount, GetItemData, GetCurSel and SetCurSel.
#pragma once

#include "PickerChoices.h"
#include "PickerDraw.h"

template <class TBase, BOOL bCombo>
class CColorPicker : public TBase
{
public:
    // Appends (never empties): 4 "-None-", 1 the 16 colours, 2 "-Custom-".
    void Fill(UINT nFlags)
    {
        GetCustomEntryText();
        LoadColorNames();
        int entries[COLOR_TABLE_SIZE];
        int n = ColorEntriesForFlags(nFlags, entries);
        for (int i = 0; i < n; i++)
            this->AddString((LPCTSTR)&GetColorTable()[entries[i]]);
        m_nFlags = nFlags;
    }

    int SelectColor(COLORREF clr, BOOL bNone) { return this->SetCurSel(SelectColorIndex(m_nFlags, clr, bNone)); }

    // The table entry of a list index, or NULL outside the list.
    const ColorEntry* GetEntry(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= this->GetCount())
            return nullptr;
        DWORD_PTR data = this->GetItemData(nIndex);
        return data == (DWORD_PTR)-1 || data == 0 ? nullptr : (const ColorEntry*)data;
    }

    // FALSE (colour untouched) without a selection or for an entry
    // without a colour; the index is -1 without a selection.
    BOOL GetSelectedColor(int* pIndex, COLORREF* pColor) const
    {
        int index = this->GetCurSel();
        if (pIndex != nullptr)
            *pIndex = index < 0 ? -1 : index;
        const ColorEntry* entry = GetEntry(index);
        if (entry == nullptr || !entry->bHasColor)
            return FALSE;
        if (pColor != nullptr)
            *pColor = entry->clr;
        return TRUE;
    }

    UINT GetFlags() const { return m_nFlags; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { DrawColorItem(lpDrawItemStruct, bCombo); }
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override
    {
        return CompareColorEntries(*(const ColorEntry*)lpCompareItemStruct->itemData1,
                                   *(const ColorEntry*)lpCompareItemStruct->itemData2);
    }

private:
    UINT m_nFlags = 0;
};

// The line-width lists: widths 1 to 10 as black bars, then "-Custom-".
template <class TBase, BOOL bCombo>
class CLineWidthPicker : public TBase
{
public:
    void Fill()
    {
        GetCustomEntryText();
        for (DWORD width = 1; width <= 10; width++)
            this->AddString((LPCTSTR)(DWORD_PTR)width);
        this->AddString((LPCTSTR)(DWORD_PTR)LINE_WIDTH_CUSTOM);
    }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { DrawLineWidthItem(lpDrawItemStruct, bCombo); }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { MeasureLineWidthItem(lpMeasureItemStruct); }
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override
    {
        return CompareLineWidths((DWORD)lpCompareItemStruct->itemData1, (DWORD)lpCompareItemStruct->itemData2);
    }
};
