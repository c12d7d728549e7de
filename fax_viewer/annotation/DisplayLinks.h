// The few calls a page display and its annotation objects make into the
// page they show and the view that shows them. The page object and the
// view implement these; tests implement them with fakes.
#pragma once

#include "Framework.h"
#include "ZoomRatio.h"

class CAnnotationObject;
class CDataFilter;
#ifdef _WIN32
class CWnd;
#endif

// The page as its displays and objects see it.
class CDisplayPage
{
public:
    virtual ~CDisplayPage() = default;
    // Width in pixels and height in lines scaled to square pixels, of image
    // nImage of the page.
    virtual CSize GetPageSize(int nImage) = 0;
    // An object of this page changed in place (an in-place edit ended):
    // the views are told (hint 6) and, when bModified, the document is
    // marked modified.
    virtual void ObjectChanged(CAnnotationObject* pObject, BOOL bModified) = 0;
    // A new read filter over image nImage, owned by the caller; NULL when
    // the page has none. A stream that cannot be opened throws.
    virtual CDataFilter* OpenImage(int nImage) { (void)nImage; return NULL; }
    // The page's annotation objects, bottom first.
    virtual int GetObjectCount() const { return 0; }
    virtual CAnnotationObject* GetObject(int i) const { (void)i; return NULL; }
};

// The view as its page displays and objects see it.
class CDisplayView
{
public:
    virtual ~CDisplayView() = default;

    // Client point plus the scroll position.
    virtual CPoint ClientToLogical(CPoint point) const = 0;
    virtual void InvalidateRect(const CRect& rect, BOOL bErase) = 0;
#ifdef _WIN32
    // The window that shows the pages (parent of in-place edit controls).
    virtual CWnd* GetWindow() = 0;
#endif
    // Background rendering tells whether the page it works on is in view.
    virtual void SetBusy(BOOL bBusy) { (void)bBusy; }

    // What new page displays take.
    virtual CSize GetFrameMargin() const = 0;
    virtual CSize GetShadowSize() const = 0;
    virtual BOOL GetReverse() const = 0;
    virtual BOOL GetAntiAlias() const = 0;
    virtual BOOL GetShowAnnotations() const = 0;
    virtual CZoomRatio GetZoom() const = 0;
    // Rotation of the page display of the current page.
    virtual int GetCurrentRotation() const = 0;

    // What new annotation objects take.
    virtual int GetDefaultLineWidth() const = 0;
    virtual BOOL GetDefaultNoFill() const = 0;
    virtual BOOL GetDefaultNoLine() const = 0;
    virtual COLORREF GetDefaultLineColor() const = 0;
    virtual COLORREF GetDefaultFillColor() const = 0;
    virtual COLORREF GetDefaultTextColor() const = 0;
    virtual LOGFONT GetDefaultFont() const = 0;
    virtual int GetDefaultPointSize() const = 0;
    virtual int GetDefaultSizeMode() const = 0;
    virtual BOOL GetDefaultTransparent() const = 0;
    virtual COLORREF GetDefaultTransparentColor() const = 0;
    virtual BOOL GetDefaultHighlightReverse() const = 0;
    virtual COLORREF GetDefaultHighlightColor() const = 0;
};

// Progress and cancel of a whole-page rendering into a bitmap: the
// progress dialog, or a test's fake.
class CRenderProgress
{
public:
    virtual ~CRenderProgress() = default;
    // TRUE when the user cancelled.
    virtual BOOL CheckCancel(int nPart) = 0;
    virtual int GetPartRange() = 0;
    virtual void SetPartPos(int nPos) = 0;
};
