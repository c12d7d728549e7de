// The line-width picker as a combo box: the widths 1 to 10 drawn as black
// bars of that thickness, then "-Custom-".
#pragma once

#include "ColorPicker.h"
#include "SubclassedComboBox.h"

class CLineWidthComboBox : public CLineWidthPicker<CSubclassedComboBox, TRUE>
{
public:
    CLineWidthComboBox() = default;
    ~CLineWidthComboBox() override = default;
};
