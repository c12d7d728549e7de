// The line-width picker as a combo box: the widths 1 to 10 drawn as black
// bars of that thickness, then "-Custom-".
#pragma once

#include "PickerChoices.h"
#include "SubclassedComboBox.h"

class CLineWidthComboBox : public CSubclassedComboBox
{
public:
    CLineWidthComboBox() = default;
    ~CLineWidthComboBox() override = default;

    void Fill();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;
};
