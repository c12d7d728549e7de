#include "LineWidthListBox.h"

#include "PickerDraw.h"

void CLineWidthListBox::Fill()
{
    GetCustomEntryText();
    for (DWORD width = 1; width <= 10; width++)
        AddString((LPCTSTR)(DWORD_PTR)width);
    AddString((LPCTSTR)(DWORD_PTR)LINE_WIDTH_CUSTOM);
}

void CLineWidthListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawLineWidthItem(lpDrawItemStruct, FALSE);
}

void CLineWidthListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureLineWidthItem(lpMeasureItemStruct);
}

int CLineWidthListBox::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    return CompareLineWidths((DWORD)lpCompareItemStruct->itemData1, (DWORD)lpCompareItemStruct->itemData2);
}
