/*
 * Computes where the cover sheet page goes and how it reacts to input, working on plain rectangles
 * and numbers with no window calls. ComputePageLayout picks one of three layout helpers, and the
 * zoom and display size it returns set the scale for the other functions. Mouse tracking and hit
 * testing work in display pixels, while the keyboard steps work in page dots. The functions share
 * no state: results go back by value or into the caller's rectangle. The object lookups return
 * pointers into the document itself, so a write through them moves the object.
 */
#include "PageLayout.h"
#include "PageGeometry.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

int Min(int a, int b) { return a < b ? a : b; }

RECT MakeRect(int left, int top, int width, int height)
{
    RECT rect = {left, top, left + width, top + height};
    return rect;
}

// One dot is one pixel here, so zoom is 1000 thousandths. The height goes through the rounded
// ratio and can come out a dot short: a page of 2200 dots has ratio 1273 and displays 1728 * 1273
// / 1000 = 2199 high.
void LayoutFullSize(PageLayout* out, int ratio, int top, int W, int H, int Wv, int Hh)
{
    out->zoom = 1000;
    out->displayWidth = PAGE_WIDTH_DOTS;
    out->displayHeight = PAGE_WIDTH_DOTS * ratio / 1000;
    int dw = out->displayWidth, dh = out->displayHeight;
    int w = Min(dw, W), h = Min(H, dh);
    if (dh > h) {
        // The vertical bar takes its width from the window, so the window is widened by Wv where
        // the client area has room and the page keeps its full width.
        if (w + Wv <= W)
            w += Wv;
        out->vertical.max = dh - h;
        // There was no room to widen, so the vertical bar covers part of the page and a horizontal
        // bar is needed too. Both ranges grow by the thickness of the other bar. With W 800, H
        // 600, bars of 16 and a page of 1728 x 2199, horizontal.max is 1728 - 800 + 16 = 944 and
        // vertical.max is 2199 - 600 + 16 = 1615.
        if (dw >= w) {
            out->horizontal.max = dw - w + Wv;
            out->vertical.max = dh - h + Hh;
        }
    } else if (dw > w) {
        if (h + Hh <= H)
            h += Hh;
        out->horizontal.max = dw - W;
        // The same case the other way round: the horizontal bar could not be added below the page
        // and hides its last rows, so a vertical range is needed to reach them.
        if (dh >= h) {
            out->vertical.max = dh - h + Hh;
            out->horizontal.max = dw - w + Wv;
        }
    }
    out->window = MakeRect(0, top, w, h);
}

void LayoutFitWindow(PageLayout* out, int pageHeight, int top, int W, int H)
{
    RECT client = MakeRect(0, top, W, H);
    RECT page = {0, 0, PAGE_WIDTH_DOTS, pageHeight};
    RECT fitted;
    FitProportional(&fitted, &client, &page);
    int width = fitted.right - fitted.left, height = fitted.bottom - fitted.top;
    // A very narrow or flat client area can round a side down to nothing, so both sides are held
    // at 1 or more.
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
    // Zoom is the display width in thousandths of the page width: 864 pixels for 1728 dots gives
    // 500.
    out->zoom = width * 1000 / PAGE_WIDTH_DOTS;
    out->displayWidth = width;
    out->displayHeight = height;
    out->window = MakeRect(fitted.left, fitted.top, width, height);
}

void LayoutFitSides(PageLayout* out, int ratio, int top, int W, int H, int Wv)
{
    int dw = W;
    int dh = dw * ratio / 1000;
    int h = Min(H, dh);
    // The page is too tall at full width, so a vertical bar comes in and the page is fitted again
    // to the width left beside it. With W 880, Wv 16, H 600 and ratio 1273, the height goes from
    // 1120 to 1099 and the range becomes 499.
    if (dh > h && dw - Wv > 0) {
        dw -= Wv;
        dh = dw * ratio / 1000;
        h = Min(H, dh);
        out->vertical.max = abs(dh - h);
        // Narrowing the page can make it fit after all: with H 1110 in the same example, 1120 is
        // too tall but 1099 fits. A range of 0 would hide the bar and leave its strip empty, so
        // the range is 1 with the bar disabled.
        if (out->vertical.max == 0) {
            out->vertical.max = 1;
            out->vertical.disabled = true;
        }
    }
    if (dh < 1)
        dh = 1;
    if (h < 1)
        h = 1;
    out->displayWidth = dw;
    out->displayHeight = dh;
    out->zoom = dw * 1000 / PAGE_WIDTH_DOTS;
    // The window keeps the full width W, as the scroll bar lies inside it, while displayWidth
    // counts the page alone.
    out->window = MakeRect(0, top, W, h);
}

} // namespace

PageLayout ComputePageLayout(int viewMode, int pageHeight, int top, int W, int H, int Wv, int Hh)
{
    // Zeroed ranges mean no scroll bars, so the helpers set just the ranges they need.
    PageLayout out = {};
    if (W < 1)
        W = 1;
    if (H < 1)
        H = 1;
    // Page height in thousandths of the page width, which lets the helpers derive a height from a
    // width in integers.
    int ratio = pageHeight * 1000 / PAGE_WIDTH_DOTS;
    switch (viewMode) {
    case IDM_VIEW_FULL:
        LayoutFullSize(&out, ratio, top, W, H, Wv, Hh);
        break;
    case IDM_VIEW_FIT_SIDES:
        LayoutFitSides(&out, ratio, top, W, H, Wv);
        break;
    // A mode other than the two above, IDM_VIEW_FIT_WINDOW included, fits the whole page.
    default:
        LayoutFitWindow(&out, pageHeight, top, W, H);
        break;
    }
    return out;
}

void ClampToPage(RECT* rect, int displayWidth, int displayHeight)
{
    int width = rect->right - rect->left, height = rect->bottom - rect->top;
    // The size is kept and the rectangle is shifted: one from 700 to 850 on a display 800 wide
    // becomes 650 to 800.
    if (rect->left + width > displayWidth) {
        rect->left = displayWidth - width;
        rect->right = displayWidth;
    }
    if (rect->top + height > displayHeight) {
        rect->top = displayHeight - height;
        rect->bottom = displayHeight;
    }
}

void HandleRects(const RECT* s, RECT out[HANDLE_COUNT])
{
    int l = s->left, t = s->top, r = s->right, b = s->bottom;
    int cx = l + (r - l) / 2, cy = t + (b - t) / 2;
    // Squares of 6 pixels, set one pixel off the selection. For a selection from 100 to 200 the
    // left handle spans 93 to 99 and the right one 201 to 207. The order must match the edge table
    // in HandleEdgesOf.
    const RECT rects[HANDLE_COUNT] = {
        {l - 7, cy - 3, l - 1, cy + 3}, {r + 1, cy - 3, r + 7, cy + 3},
        {cx - 3, t - 7, cx + 3, t - 1}, {cx - 3, b + 1, cx + 3, b + 7},
        {l - 7, t - 7, l - 1, t - 1},   {r + 1, b + 1, r + 7, b + 7},
        {l - 7, b + 1, l - 1, b + 7},   {r + 1, t - 7, r + 7, t - 1},
    };
    for (int i = 0; i < HANDLE_COUNT; ++i)
        out[i] = rects[i];
}

int KeyboardMoveStep(RECT* r, int key, int pageWidth, int pageHeight)
{
    int dx = 0, dy = 0;
    // The far edges stop one dot short of the page size: on a page 1728 wide, right goes up to
    // 1727.
    if (key == ARROW_LEFT && r->left > 0)
        dx = -1;
    else if (key == ARROW_UP && r->top > 0)
        dy = -1;
    else if (key == ARROW_RIGHT && r->right + 1 < pageWidth)
        dx = 1;
    else if (key == ARROW_DOWN && r->bottom + 1 < pageHeight)
        dy = 1;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return dx != 0 || dy != 0;
}

// The left and top edges stay put; the right or bottom edge moves by one dot. Shrinking is limited
// by the size seen on the display, so at a small zoom the smallest rectangle is larger in dots.
int KeyboardResizeStep(RECT* r, int key, int pageWidth, int pageHeight, int focusWidth, int focusHeight)
{
    if (key == ARROW_LEFT && focusWidth > 4)
        --r->right;
    else if (key == ARROW_UP && focusHeight > 4)
        --r->bottom;
    else if (key == ARROW_RIGHT && r->right + 1 < pageWidth)
        ++r->right;
    else if (key == ARROW_DOWN && r->bottom + 1 < pageHeight)
        ++r->bottom;
    else
        return 0;
    return 1;
}

int TrackMoveOffset(int start, int travel, int size, int displaySize)
{
    int position = start + travel;
    // The upper limit comes first, so an object larger than the page, whose limit is negative,
    // ends at 0.
    if (position > displaySize - size)
        position = displaySize - size;
    if (position < 0)
        position = 0;
    return position;
}

int HandleEdgesOf(int handle)
{
    static const int edges[HANDLE_COUNT] = {
        EDGE_LEFT, EDGE_RIGHT, EDGE_TOP, EDGE_BOTTOM,
        EDGE_LEFT | EDGE_TOP, EDGE_RIGHT | EDGE_BOTTOM,
        EDGE_LEFT | EDGE_BOTTOM, EDGE_RIGHT | EDGE_TOP,
    };
    // An unknown handle moves no edge, which makes TrackHandleEdges leave the rectangle alone.
    return handle >= 0 && handle < HANDLE_COUNT ? edges[handle] : 0;
}

void TrackHandleEdges(RECT* f, int handle, POINT p, int clientWidth, int clientHeight)
{
    int edges = HandleEdgesOf(handle);
    // A point outside the limits leaves the edge at its last place instead of pulling it to the
    // limit. With right at 100, 95 is accepted and 96 is not. Both axes are tested apart, so a
    // corner drag can go on along one axis while the other is held.
    if ((edges & EDGE_LEFT) && p.x >= 0 && p.x < f->right - 4)
        f->left = p.x;
    if ((edges & EDGE_RIGHT) && p.x <= clientWidth && p.x > f->left + 4)
        f->right = p.x;
    if ((edges & EDGE_TOP) && p.y >= 0 && p.y < f->bottom - 4)
        f->top = p.y;
    if ((edges & EDGE_BOTTOM) && p.y <= clientHeight && p.y > f->top + 4)
        f->bottom = p.y;
}

namespace {

bool Contains(const RECT& r, POINT p)
{
    // Right and bottom are exclusive, so an empty rectangle contains no point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

int HitTestObjects(const CoverSheetDoc* doc, POINT p, int* index)
{
    for (int i = doc->textCount - 1; i >= 0; --i)
        if (Contains(doc->texts[i].displayRect, p))
            return *index = i, OBJECT_TEXT;
    for (int i = doc->varTextCount - 1; i >= 0; --i)
        if (Contains(doc->varTexts[i].displayRect, p))
            return *index = i, OBJECT_VARTEXT;
    for (int i = doc->boxCount - 1; i >= 0; --i)
        if (Contains(doc->boxes[i].displayRect, p))
            return *index = i, OBJECT_BOX;
    for (int i = doc->metafileCount - 1; i >= 0; --i)
        if (doc->metafiles[i].loaded && Contains(doc->metafiles[i].displayRect, p))
            return *index = i, OBJECT_METAFILE;
    for (int i = doc->bitmapCount - 1; i >= 0; --i)
        if (doc->bitmaps[i].loaded && Contains(doc->bitmaps[i].displayRect, p))
            return *index = i, OBJECT_BITMAP;
    *index = 0;
    return OBJECT_NONE;
}

namespace {

/* The display (which 0) or page (which 1) rectangle of a slot in use. */
template <typename Object>
RECT* SlotRect(Object* objects, int count, int index, int which)
{
    if (index < 0 || index >= count)
        return nullptr;
    return which ? &objects[index].pageRect : &objects[index].displayRect;
}

// The object arrays have different element types, so the kind has to choose the array before
// SlotRect can index it. OBJECT_NONE and unknown kinds give a null pointer.
RECT* KindRect(CoverSheetDoc* doc, int kind, int index, int which)
{
    switch (kind) {
    case OBJECT_BITMAP:
        return SlotRect(doc->bitmaps, doc->bitmapCount, index, which);
    case OBJECT_METAFILE:
        return SlotRect(doc->metafiles, doc->metafileCount, index, which);
    case OBJECT_BOX:
        return SlotRect(doc->boxes, doc->boxCount, index, which);
    case OBJECT_TEXT:
        return SlotRect(doc->texts, doc->textCount, index, which);
    case OBJECT_VARTEXT:
        return SlotRect(doc->varTexts, doc->varTextCount, index, which);
    }
    return nullptr;
}

} // namespace

RECT* ObjectDisplayRect(CoverSheetDoc* doc, int kind, int index) { return KindRect(doc, kind, index, 0); }
RECT* ObjectPageRect(CoverSheetDoc* doc, int kind, int index) { return KindRect(doc, kind, index, 1); }

SIZE DefaultObjectSize(int kind)
{
    switch (kind) {
    case OBJECT_TEXT:
        return SIZE{180, 45};
    case OBJECT_VARTEXT:
        return SIZE{600, 45};
    // Boxes and both picture kinds share this size.
    default:
        return SIZE{300, 200};
    }
}

void FormatPositionStatus(const RECT* r, char* out, size_t size)
{
    snprintf(out, size, " (x,y):(%d,%d)", (int)r->left, (int)r->top);
}

void FormatSizeStatus(const RECT* r, char* out, size_t size)
{
    snprintf(out, size, " (dx,dy):(%d,%d)", (int)(r->right - r->left), (int)(r->bottom - r->top));
}
