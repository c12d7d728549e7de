// The colour picker as a combo box (owner-drawn, no strings): a swatch and a
// name per entry; measured once per process, items get a height only.
#pragma once

#include "ColorPicker.h"
#include "SubclassedComboBox.h"

class CColorComboBox : public CColorPicker<CSubclassedComboBox, TRUE>
{
public:
    CColorComboBox() = default;
    ~CColorComboBox() override = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { MeasureColorComboItem(lpMeasureItemStruct); }
};
