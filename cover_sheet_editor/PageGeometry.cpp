/*
 * Computes sizes and rectangles for drawing a page, and the strings its variable texts show,
 * without drawing anything or keeping state between calls. Zoom is in thousandths, so 1000 is full
 * size, and most results are truncated to whole pixels. BoxFrameGeometry and TextBorderGeometry
 * share one routine, which first makes the rectangle at least one pixel in size and then tries to
 * shrink it for the inner edge.
 */
#include "PageGeometry.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

int FontHeightFor(int pointSize, int ppiY, int zoom, double fontScale)
{
    // Rounds once here, while the two later steps cut towards zero. At 96 pixels per inch, 10
    // points give -13, and a zoom of 500 makes that -6.
    int height = -(int)(pointSize * (double)ppiY / 72.0 + 0.5);
    height = height * zoom / 1000;
    return (int)(height * fontScale);
}

int ScaledWidth(int dots, int zoom)
{
    int pixels = dots * zoom / 1000;
    // Keeps thin lines visible: 3 dots at zoom 250 would otherwise come to 0.
    return pixels < 1 ? 1 : pixels;
}

void FitProportional(RECT* out, const RECT* target, const RECT* source)
{
    // The casts keep 16 bits, so the sides are expected to lie between 0 and 65535.
    WORD sourceWidth = (WORD)(source->right - source->left);
    WORD sourceHeight = (WORD)(source->bottom - source->top);
    WORD targetWidth = (WORD)(target->right - target->left);
    WORD targetHeight = (WORD)(target->bottom - target->top);
    *out = *target;
    if (sourceWidth == 0 || targetWidth == 0)
        return;   /* a degenerate frame is stretched */
    double q = (double)sourceHeight / sourceWidth;
    double t = (double)targetHeight / targetWidth;
    // Compares height per width. A 400 by 200 source has q = 0.5; a 100 by 100 target has t = 1,
    // so the width is filled and the result is 100 by 50. In a 200 by 50 target the height limits
    // it to 100 by 50. The else branch implies q > 0, so its division is defined.
    if (t >= q) {
        out->right = out->left + targetWidth;
        out->bottom = out->top + (LONG)(targetWidth * q);
    } else {
        out->right = out->left + (LONG)(targetHeight / q);
        out->bottom = out->top + targetHeight;
    }
}

int NaturalSizeRects(const RECT* display, int zoom, int pictureWidth, int pictureHeight,
                     RECT* source, RECT* destination)
{
    if (zoom <= 0)
        return 0;
    *destination = *display;
    source->left = source->top = 0;
    // The part of the picture that fits the frame, in picture pixels: a frame 200 wide at zoom 500
    // holds 400. A larger picture is cropped at the right and bottom.
    source->right = (LONG)((long long)(display->right - display->left) * 1000 / zoom);
    source->bottom = (LONG)((long long)(display->bottom - display->top) * 1000 / zoom);
    // A smaller picture shrinks both rectangles to keep the scale. If it is 300 wide in that
    // frame, the destination becomes 500 * 300 / 1000 = 150.
    if (pictureWidth < source->right) {
        source->right = pictureWidth;
        destination->right = destination->left + (LONG)((long long)zoom * pictureWidth / 1000);
    }
    if (pictureHeight < source->bottom) {
        source->bottom = pictureHeight;
        destination->bottom = destination->top + (LONG)((long long)zoom * pictureHeight / 1000);
    }
    return 1;
}

// Left and top stay fixed; an empty or reversed side becomes one pixel long.
RECT WidenToOnePixel(const RECT& rect)
{
    RECT widened = rect;
    if (widened.right <= widened.left)
        widened.right = widened.left + 1;
    if (widened.bottom <= widened.top)
        widened.bottom = widened.top + 1;
    return widened;
}

bool ShrinkInside(RECT* rect, int by)
{
    // Equality fails too, as nothing would remain: width 10 with 5 per side is refused and 11
    // leaves one pixel. On failure the rectangle is unchanged.
    if (rect->right - rect->left <= 2 * by || rect->bottom - rect->top <= 2 * by)
        return false;
    rect->left += by;
    rect->top += by;
    rect->right -= by;
    rect->bottom -= by;
    return true;
}

static FrameGeometry FrameGeometryFor(const RECT& rect, int w, bool round, bool cornerFromInner)
{
    FrameGeometry frame = {};
    frame.outer = WidenToOnePixel(rect);
    frame.inner = frame.outer;
    // When the frame leaves no room, inner stays equal to outer, so callers must test hasInner
    // before using it.
    frame.hasInner = ShrinkInside(&frame.inner, w);
    if (round) {
        // The two kinds differ in this base alone. With height 10 and w = 3 the inner height is 4,
        // so a box gets min(5, 6) = 5 and a text border min(2, 6) = 2.
        LONG base = cornerFromInner ? frame.inner.bottom - frame.inner.top
                                    : frame.outer.bottom - frame.outer.top;
        frame.outerCorner = std::min<LONG>(base / 2, 2 * w);
        frame.innerCorner = std::min<LONG>((frame.inner.bottom - frame.inner.top) / 2, w);
    }
    return frame;
}

FrameGeometry BoxFrameGeometry(const RECT& rect, int w, bool round)
{
    return FrameGeometryFor(rect, w, round, false);
}

FrameGeometry TextBorderGeometry(const RECT& rect, int w, bool round)
{
    return FrameGeometryFor(rect, w, round, true);
}

std::string ComposeVarText(const VarTextObject* object, const CoverSheetFillIn* fillIn)
{
    bool labelShown = (object->border & VARTEXT_LABEL_HIDDEN) == 0;
    // Length-limited because a label that fills its array may have no terminator; the sample and
    // the values are read the same way.
    std::string label(object->label, strnlen(object->label, LABEL_SIZE));
    std::string text = labelShown ? label : std::string();
    if (!fillIn)
        return text + std::string(object->sample, strnlen(object->sample, SAMPLE_SIZE));
    // The type indexes values directly, so VTT_DATE must not exceed 8. A type that matches no
    // branch shows just its label.
    if (object->type >= 0 && object->type <= VTT_DATE) {
        const char* value = fillIn->values[object->type];
        text.append(value, strnlen(value, FILLIN_VALUE_SIZE));
    } else if (object->type == VTT_TOTAL_PAGES) {
        char count[16];
        snprintf(count, sizeof count, "%d", (int)fillIn->pageCount);
        text += count;
    } else if (object->type == VTT_NOTES) {
        /* The notes come with their label; a hidden label is cut off, never
           more than the notes hold. */
        std::string notes = fillIn->notes ? fillIn->notes : "";
        if (labelShown)
            return notes;
        // The min also matters because substr throws when the start lies beyond the end. A
        // 7-character label with 5 characters of notes gives an empty string.
        return notes.substr(std::min(label.size(), notes.size()));
    }
    return text;
}
