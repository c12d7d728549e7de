// The colour picker as a list box (owner-drawn, no strings): a swatch and a
// name per entry; measured once per process, every item gets the width of the longest name plus the swatch.
#pragma once

#include "ColorPicker.h"
#include "SubclassedListBox.h"

class CColorListBox : public CColorPicker<CSubclassedListBox, FALSE>
{
public:
    CColorListBox() = default;
    ~CColorListBox() override = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { MeasureColorListItem(lpMeasureItemStruct); }
};
