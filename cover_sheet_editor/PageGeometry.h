/* The arithmetic of page rendering: font heights, picture fitting, frame
   and margin geometry and the text of variable texts. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

#include <string>

/* Real values for variable texts, handed in by a sending program. */
#define FILLIN_VALUE_SIZE 40
struct CoverSheetFillIn {
    char values[9][FILLIN_VALUE_SIZE];   /* types 0 to 8 */
    const char* notes;                   /* type 9 */
    BYTE reserved[888 - 360 - sizeof(const char*)];
    LONG pageCount;                      /* type 10 */
};
#ifdef _WIN32
static_assert(sizeof(CoverSheetFillIn) == 892, "the fill-in record is 892 bytes");
#endif

/* Height for a font of `pointSize` points on a context of `ppiY` pixels
   per inch at `zoom`, scaled by the document's font scale. */
int FontHeightFor(int pointSize, int ppiY, int zoom, double fontScale);
/* Width or margin in pixels at `zoom`, at least 1. */
int ScaledWidth(int dots, int zoom);
/* The source's proportions in the target, anchored at its top left. A source
   or target without width gives the target itself. */
void FitProportional(RECT* out, const RECT* target, const RECT* source);
/* Source and destination of a picture drawn at its own size; 0 when the
   zoom gives no size (the caller then stretches). */
int NaturalSizeRects(const RECT* display, int zoom, int pictureWidth, int pictureHeight,
                     RECT* source, RECT* destination);

RECT WidenToOnePixel(const RECT& rect);
/* Shrinks by `by` on every side when wider and taller than 2 x `by`. */
bool ShrinkInside(RECT* rect, int by);

struct FrameGeometry {
    RECT outer;
    RECT inner;
    bool hasInner;
    int outerCorner;   /* 0 for square corners */
    int innerCorner;
};
/* The frame of width `w` around `rect`: the inner rectangle only when the
   frame leaves room for one. Round outer corners take half the height of
   `cornerBase` or 2w, whichever is less. */
FrameGeometry BoxFrameGeometry(const RECT& rect, int w, bool round);
FrameGeometry TextBorderGeometry(const RECT& rect, int w, bool round);

/* What a variable text shows: label (unless hidden), then the sample or
   the filled-in value. */
std::string ComposeVarText(const VarTextObject* object, const CoverSheetFillIn* fillIn);
