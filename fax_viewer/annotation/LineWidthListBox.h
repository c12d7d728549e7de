// The line-width picker as a list box: the widths 1 to 10 drawn as black
// bars of that thickness, then "-Custom-".
#pragma once

#include "ColorPicker.h"
#include "SubclassedListBox.h"

class CLineWidthListBox : public CLineWidthPicker<CSubclassedListBox, FALSE>
{
public:
    CLineWidthListBox() = default;
    ~CLineWidthListBox() override = default;
};
