// Owner drawing and measuring shared by the list and combo forms of the
// colour and line-width pickers. bCombo selects the combo's look: swatch at
// the item's edge, bars centred in the item, and the closed selection field.
#pragma once

#include "FrameworkWin.h"

void DrawColorItem(const DRAWITEMSTRUCT* pDIS, BOOL bCombo);
void DrawLineWidthItem(const DRAWITEMSTRUCT* pDIS, BOOL bCombo);
// Once per process: the list's width and height, the combo's height.
void MeasureColorListItem(MEASUREITEMSTRUCT* pMIS);
void MeasureColorComboItem(MEASUREITEMSTRUCT* pMIS);
void MeasureLineWidthItem(MEASUREITEMSTRUCT* pMIS);
