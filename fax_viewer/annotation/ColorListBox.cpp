#include "ColorListBox.h"

#include "PickerDraw.h"

void CColorListBox::Fill(UINT nFlags)
{
    GetCustomEntryText();
    LoadColorNames();
    int entries[COLOR_TABLE_SIZE];
    int n = ColorEntriesForFlags(nFlags, entries);
    for (int i = 0; i < n; i++)
        AddString((LPCTSTR)&GetColorTable()[entries[i]]);
    m_nFlags = nFlags;
}

int CColorListBox::SelectColor(COLORREF clr, BOOL bNone)
{
    return SetCurSel(SelectColorIndex(m_nFlags, clr, bNone));
}

const ColorEntry* CColorListBox::GetEntry(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    DWORD_PTR data = GetItemData(nIndex);
    return data == (DWORD_PTR)LB_ERR ? nullptr : (const ColorEntry*)data;
}

BOOL CColorListBox::GetSelectedColor(int* pIndex, COLORREF* pColor) const
{
    int index = GetCurSel();
    if (pIndex != nullptr)
        *pIndex = index < 0 ? -1 : index;
    const ColorEntry* entry = GetEntry(index);
    if (entry == nullptr || !entry->bHasColor)
        return FALSE;
    if (pColor != nullptr)
        *pColor = entry->clr;
    return TRUE;
}

void CColorListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    DrawColorItem(lpDrawItemStruct, FALSE);
}

void CColorListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    MeasureColorListItem(lpMeasureItemStruct);
}

int CColorListBox::CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    return CompareColorEntries(*(const ColorEntry*)lpCompareItemStruct->itemData1,
                               *(const ColorEntry*)lpCompareItemStruct->itemData2);
}
