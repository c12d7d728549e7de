// A page and a view for page displays and annotation objects under test:
// a page of a given size, and a view with a scroll position that records
// what it is asked to invalidate.
#pragma once

#include "DisplayLinks.h"

#include <cstring>
#include <ostream>
#include <vector>

// Readable failure messages for points, sizes and rectangles.
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
// GoogleTest finds these printers through the argument's type, so they have to stay in the global
// namespace beside the MFC classes.
inline void PrintTo(const CSize& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
inline void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// Notes the change reports of the code under test, so a test can see which objects were reported
// and whether any report counted as a modification.
class FakePage : public CDisplayPage
{
public:
    explicit FakePage(CSize size = CSize(1728, 2156)) : size(size) {}
    // Gives the same size for whatever page number is asked.
    CSize GetPageSize(int) override { return size; }
    void ObjectChanged(CAnnotationObject* pObject, BOOL bModified) override
    {
        // Keeps the order of the calls, and an object reported twice is listed twice.
        changed.push_back(pObject);
        // The flag is only ever raised here. A test that wants to see a second modification must
        // reset it first.
        if (bModified)
            modified = TRUE;
    }

    CSize size;
    std::vector<CAnnotationObject*> changed;
    BOOL modified = FALSE;
};

// Answers each question from a public field, read at the time of the call, so a test can change a
// setting between two steps.
class FakeView : public CDisplayView
{
public:
    // LOGFONT is a plain structure without initial values, so it is cleared here.
    FakeView() { std::memset(&font, 0, sizeof font); }

    // With a scroll position of (0, 100), the client point (10, 5) becomes (10, 105). Zoom plays
    // no part.
    CPoint ClientToLogical(CPoint point) const override { return CPoint(point.x + scroll.x, point.y + scroll.y); }
    void InvalidateRect(const CRect& rect, BOOL bErase) override
    {
        invalidated.push_back(rect);
        // Stays TRUE only while each call asks for erasing. It is also TRUE before the first call,
        // so check the list of rectangles with it.
        erased = erased && bErase;
    }
#ifdef _WIN32
    // Null unless a test supplies a window.
    CWnd* GetWindow() override { return window; }
#endif
    CSize GetFrameMargin() const override { return margin; }
    CSize GetShadowSize() const override { return shadow; }
    BOOL GetReverse() const override { return reverse; }
    BOOL GetAntiAlias() const override { return antiAlias; }
    BOOL GetShowAnnotations() const override { return showAnnotations; }
    CZoomRatio GetZoom() const override { return zoom; }
    int GetCurrentRotation() const override { return rotation; }
    int GetDefaultLineWidth() const override { return lineWidth; }
    BOOL GetDefaultNoFill() const override { return noFill; }
    BOOL GetDefaultNoLine() const override { return noLine; }
    COLORREF GetDefaultLineColor() const override { return lineColor; }
    COLORREF GetDefaultFillColor() const override { return fillColor; }
    COLORREF GetDefaultTextColor() const override { return textColor; }
    LOGFONT GetDefaultFont() const override { return font; }
    int GetDefaultPointSize() const override { return pointSize; }
    int GetDefaultSizeMode() const override { return sizeMode; }
    BOOL GetDefaultTransparent() const override { return transparent; }
    COLORREF GetDefaultTransparentColor() const override { return transparentColor; }
    BOOL GetDefaultHighlightReverse() const override { return highlightReverse; }
    COLORREF GetDefaultHighlightColor() const override { return highlightColor; }

    CPoint scroll{0, 0};
    std::vector<CRect> invalidated;
    BOOL erased = TRUE;
#ifdef _WIN32
    CWnd* window = nullptr;
#endif
    CSize margin{7, 6};
    CSize shadow{3, 3};
    BOOL reverse = TRUE, antiAlias = TRUE, showAnnotations = TRUE;
    CZoomRatio zoom{1, 2};
    int rotation = 0;
    int lineWidth = 3;
    BOOL noFill = TRUE, noLine = FALSE;
    // The low byte of a COLORREF is red, so these are red, green and blue. Different values reveal
    // a colour taken from the wrong getter.
    COLORREF lineColor = 0x0000FF, fillColor = 0x00FF00, textColor = 0xFF0000;
    LOGFONT font;
    int pointSize = 12;
    int sizeMode = 1;
    BOOL transparent = FALSE;
    COLORREF transparentColor = 0x808080;
    BOOL highlightReverse = FALSE;
    COLORREF highlightColor = 0x00FFFF;
};
