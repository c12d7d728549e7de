// The session pane's arithmetic: its size beside the host screen, the
// scroll bars and scroll requests, and the mapping of points and clip
// rectangles between host pixels and pane pixels, one to one with a scroll
// offset or stretched to the pane. Unsigned 32-bit products, truncating; a
// zero size on either side never divides.
#pragma once

#include "DisplayOrder.h"

struct PaneGeometry {
    int hostWidth, hostHeight;
    int paneWidth, paneHeight;    // client pixels
    int scrollX, scrollY;         // host pixels, when not scaled
    bool scaled;
};

// The frame of the pane: the client size left for the picture and whether
// both scroll bars show (only when not scaled and the host does not fit).
struct PaneFrame {
    int paneWidth, paneHeight;
    bool scrollBars;
    int maxScrollX, maxScrollY;   // range ends: host - pane - 1
};
PaneFrame ComputePaneFrame(int windowWidth, int windowHeight, int edgeWidth, int edgeHeight,
                           int vScrollWidth, int hScrollHeight, int hostWidth, int hostHeight, bool scaled);

// Scroll request codes (the platform's values).
enum ScrollCode {
    kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3,
    kScrollThumbPosition = 4, kScrollThumbTrack = 5, kScrollTop = 6, kScrollBottom = 7,
};
constexpr int kScrollLineStep = 8;
// The new offset of one axis after a scroll request.
int ScrollAxis(int code, int offset, int pane, int host, int thumb);
// The offset of one axis after the pane changed from `oldPane` to `newPane`.
int ResizeAxis(int offset, int oldPane, int newPane, int host);

// A pane position as host pixels (mouse records); false when the scaled
// pane has no width or height.
bool PaneToHost(const PaneGeometry& g, int x, int y, int& hostX, int& hostY);
// A host position as pane pixels (pointer-position orders), clamped to the pane.
void HostToPaneClamped(const PaneGeometry& g, int x, int y, int& paneX, int& paneY);
// The clip rectangle in pane pixels.
OrderRect ClipToPane(const PaneGeometry& g, const OrderRect& clip);
