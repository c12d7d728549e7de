// The line-width picker as a list box: the widths 1 to 10 drawn as black
// bars of that thickness, then "-Custom-".
#pragma once

#include "PickerChoices.h"
#include "SubclassedListBox.h"

class CLineWidthListBox : public CSubclassedListBox
{
public:
    CLineWidthListBox() = default;
    ~CLineWidthListBox() override = default;

    void Fill();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
};
