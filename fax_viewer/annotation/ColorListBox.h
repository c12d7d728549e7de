// The colour picker as a list box: one owner-drawn entry per colour table
// entry the fill flags choose, a swatch and a name each.
#pragma once

#include "PickerChoices.h"
#include "SubclassedListBox.h"

class CColorListBox : public CSubclassedListBox
{
public:
    CColorListBox() = default;
    ~CColorListBox() override = default;

    // Appends (never empties): 4 "-None-", 1 the 16 colours, 2 "-Custom-".
    void Fill(UINT nFlags);
    int SelectColor(COLORREF clr, BOOL bNone);
    // FALSE (colour untouched) without a selection or for an entry
    // without a colour; the index is -1 without a selection.
    BOOL GetSelectedColor(int* pIndex, COLORREF* pColor) const;
    // The table entry of a list index, or NULL outside the list.
    const ColorEntry* GetEntry(int nIndex) const;
    UINT GetFlags() const { return m_nFlags; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

private:
    UINT m_nFlags = 0;
};
