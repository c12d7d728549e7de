#include "LineWidthComboBox.h"

#include "PickerDraw.h"

void CLineWidthComboBox::Fill()
{
    GetCustomEntryText();
    for (DWORD width = 1; width <= 10; width++)
        AddString((LPCTSTR)(DWORD_PTR)width);
    AddString((LPCTSTR)(DWORD_PTR)LINE_WIDTH_CUSTOM);
}

void CLineWidthComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawLineWidthItem(lpDrawItemStruct, TRUE);
}

void CLineWidthComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureLineWidthItem(lpMeasureItemStruct);
}

int CLineWidthComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    return CompareLineWidths((DWORD)lpCompareItemStruct->itemData1, (DWORD)lpCompareItemStruct->itemData2);
}
