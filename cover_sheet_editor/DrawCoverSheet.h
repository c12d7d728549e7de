/* Drawing a cover sheet into a device context at the document's zoom. */
#pragma once
#include "CoverSheetDoc.h"
#include "PageGeometry.h"

#ifdef _WIN32
/* Pictures, then (when `drawAll` is not 0) boxes, variable texts and texts,
   each kind in index order, of the objects that meet `clip`. Variable texts
   show their samples, or the values of `fillIn` when one is given. */
void DrawCoverSheet(int drawAll, HDC dc, const RECT* clip, const CoverSheetDoc* doc,
                    const CoverSheetFillIn* fillIn);
/* A black frame `width` pixels wide inside `rect`. */
void DrawBoxFrame(HDC dc, const RECT* rect, int round, int width);
#endif
