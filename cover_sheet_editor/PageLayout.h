/* The page window's arithmetic: fitting the page into the space the bar
   leaves, the scroll ranges of each view mode, the selection handles, the
   keyboard steps, hit testing and the status texts. No window is touched
   here, so all of it is tested natively. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

/* View modes, as their menu commands. */
#define IDM_VIEW_FULL 229
#define IDM_VIEW_FIT_WINDOW 230
#define IDM_VIEW_FIT_SIDES 231

/* Key codes of the arrow keys (the platform's virtual keys). */
#define ARROW_LEFT 0x25
#define ARROW_UP 0x26
#define ARROW_RIGHT 0x27
#define ARROW_DOWN 0x28

struct ScrollRange {
    int max;          /* the range is 0 to max; 0 means no scroll bar */
    bool disabled;    /* shown but disabled (the page fits exactly) */
};

struct PageLayout {
    int zoom;
    int displayWidth;
    int displayHeight;
    RECT window;      /* where the page window goes, in the main window's client area */
    ScrollRange horizontal;
    ScrollRange vertical;
};

/* The layout of a page `pageHeight` dots high (1728 across) at `viewMode`
   in the client rectangle left for the page (`top` its top, W x H its
   size), with scroll bars of width Wv and height Hh. A client area without
   width or height is laid out as one of 1 x 1: the page never gets a zero
   size, which the dot conversion would divide by. */
PageLayout ComputePageLayout(int viewMode, int pageHeight, int top, int W, int H, int Wv, int Hh);

/* Shifts `rect` left and up so that it ends inside a page of the display size. */
void ClampToPage(RECT* rect, int displayWidth, int displayHeight);

/* The eight handle rectangles around a selection rectangle, numbered as
   the handle windows: 0 left, 1 right, 2 top, 3 bottom, 4 top left,
   5 bottom right, 6 bottom left, 7 top right. */
#define HANDLE_COUNT 8
void HandleRects(const RECT* selection, RECT out[HANDLE_COUNT]);

/* One-dot keyboard steps on a page rectangle (dots). The resize step takes
   the focus rectangle's display size, below which it does not shrink.
   Both return 1 when the rectangle changed. */
int KeyboardMoveStep(RECT* pageRect, int key, int pageWidth, int pageHeight);
int KeyboardResizeStep(RECT* pageRect, int key, int pageWidth, int pageHeight,
                       int focusWidth, int focusHeight);

/* The focus rectangle's left (or top) during a mouse move: the start plus
   the travel, held on the page. */
int TrackMoveOffset(int start, int travel, int size, int displaySize);

/* Which edges a handle moves. */
enum HandleEdges { EDGE_LEFT = 1, EDGE_RIGHT = 2, EDGE_TOP = 4, EDGE_BOTTOM = 8 };
int HandleEdgesOf(int handle);
/* A handle drag to `point` (page window client coordinates) applied to
   the focus rectangle, with the client size as the bound; an edge stays
   more than 4 pixels from the opposite one. */
void TrackHandleEdges(RECT* focus, int handle, POINT point, int clientWidth, int clientHeight);

/* The object under a display point: the one drawn on top, so texts first,
   then variable texts, boxes, metafiles and bitmaps, and within a kind the
   highest index first. Pictures count only once loaded. Returns the
   ObjectKind (0 for none) and sets *index. */
int HitTestObjects(const CoverSheetDoc* doc, POINT point, int* index);

/* The display rectangle of an object, or NULL when kind or index names none. */
RECT* ObjectDisplayRect(CoverSheetDoc* doc, int kind, int index);
RECT* ObjectPageRect(CoverSheetDoc* doc, int kind, int index);

/* Default size of a new object in page dots. */
SIZE DefaultObjectSize(int kind);

/* Status line texts. */
void FormatPositionStatus(const RECT* pageRect, char* out, size_t size);
void FormatSizeStatus(const RECT* pageRect, char* out, size_t size);
