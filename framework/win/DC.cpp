/*
 * Wraps a Windows device context in an object that can hold two handles: m_hDC receives the
 * drawing, m_hAttribDC answers the queries. State changes mostly go to both contexts, and the
 * result comes from the attribute context when there is one. Attach normally makes the two handles
 * equal, and then each change must run just once. An object still holding m_hDC deletes it on
 * destruction, so Detach comes first when the context must outlive the object.
 */
#include "Gdi.h"
#include "TempMap.h"
#include "Wnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

typedef CTempMap<HDC, CDC> CDCTempMap;

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE)
{
}

CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

// Builds the wrapper that Lookup asks for when a handle needs a temporary object. Both members get
// the same handle, so setters and queries work on one context.
static CDC* MakeTempDC(HDC hDC)
{
    CDC* dc = new CDC;
    dc->m_hDC = hDC;
    dc->m_hAttribDC = hDC;
    return dc;
}

CDC* CDC::FromHandle(HDC hDC)
{
    return CDCTempMap::Lookup(hDC, MakeTempDC);
}

// Temporary wrappers do not own their contexts. Both handles are cleared so that the destructor
// finds m_hDC null and deletes nothing.
void CDC::DeleteTempMap()
{
    CDCTempMap::DeleteAll([](CDC* dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; });
}

// A null handle is refused and leaves the members as they were, which lets the Create functions
// pass their result straight in and return FALSE on failure. The object should hold no context
// beforehand, because m_hDC is simply overwritten.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    m_hDC = hDC;
    SetAttribDC(hDC);
    return TRUE;
}

// Gives ownership to the caller. The handle is copied before the two release calls, so the value
// held on entry is what comes back.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateIC(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODE*)lpInitData));
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

// With one shared context the real save level is returned. With two, their levels may differ, so
// no single positive number would fit both.
int CDC::SaveDC()
{
    int nRetVal = 0;
    if (m_hAttribDC != nullptr)
        nRetVal = ::SaveDC(m_hAttribDC);
    if (m_hDC != m_hAttribDC && ::SaveDC(m_hDC) != 0)
        nRetVal = -1;   // -1 restores the latest state of both
    return nRetVal;
}

// Takes a level from SaveDC or a relative value such as -1. If restoring the output context fails,
// the && skips the attribute context and the result is FALSE.
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bRetVal = TRUE;
    if (m_hDC != m_hAttribDC)
        bRetVal = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC != nullptr)
        bRetVal = (bRetVal && ::RestoreDC(m_hAttribDC, nSavedDC));
    return bRetVal;
}

// With two contexts the object goes into both, and the attribute context's previous object
// overwrites the output one as the result. The returned object comes from FromHandle and may be a
// temporary wrapper.
CGdiObject* CDC::SelectGdiObject(CGdiObject* pObject)
{
    HGDIOBJ hOld = nullptr;
    if (m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, pObject->GetSafeHandle());
    if (m_hAttribDC != nullptr)
        hOld = ::SelectObject(m_hAttribDC, pObject->GetSafeHandle());
    return CGdiObject::FromHandle(hOld);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    HGDIOBJ hOld = nullptr;
    // When the handles are equal this branch is skipped. Selecting twice into one context would
    // return the new object as the old one.
    if (m_hDC != m_hAttribDC)
        hOld = ::SelectObject(m_hDC, hObject);
    if (m_hAttribDC != nullptr)
        hOld = ::SelectObject(m_hAttribDC, hObject);
    return hOld;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectObject(::GetStockObject(nIndex)));
}

// Acts on the output context alone, unlike the other selections.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

// Returns the kind of the resulting region, not the previous region. ERROR remains if there is no
// context at all.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    int nRetVal = ERROR;
    if (m_hDC != m_hAttribDC)
        nRetVal = ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle());
    if (m_hAttribDC != nullptr)
        nRetVal = ::SelectClipRgn(m_hAttribDC, (HRGN)pRgn->GetSafeHandle());
    return nRetVal;
}

// Setters apply to both contexts and answer the attribute context's old value.
#define AFX_SET_BOTH(call, ...) \
    do { if (m_hDC != m_hAttribDC) old = call(m_hDC, __VA_ARGS__); \
         if (m_hAttribDC != nullptr) old = call(m_hAttribDC, __VA_ARGS__); } while (0)

int CDC::SetROP2(int nDrawMode) { int old = 0; AFX_SET_BOTH(::SetROP2, nDrawMode); return old; }
int CDC::SetBkMode(int nBkMode) { int old = 0; AFX_SET_BOTH(::SetBkMode, nBkMode); return old; }
// CLR_INVALID is returned when neither handle is set, because 0 would be a valid colour, black.
COLORREF CDC::SetBkColor(COLORREF crColor) { COLORREF old = CLR_INVALID; AFX_SET_BOTH(::SetBkColor, crColor); return old; }
COLORREF CDC::SetTextColor(COLORREF crColor) { COLORREF old = CLR_INVALID; AFX_SET_BOTH(::SetTextColor, crColor); return old; }
UINT CDC::SetTextAlign(UINT nFlags) { UINT old = GDI_ERROR; AFX_SET_BOTH(::SetTextAlign, nFlags); return old; }
int CDC::SetTextJustification(int nBreakExtra, int nBreakCount) { int old = 0; AFX_SET_BOTH(::SetTextJustification, nBreakExtra, nBreakCount); return old; }
int CDC::SetStretchBltMode(int nStretchMode) { int old = 0; AFX_SET_BOTH(::SetStretchBltMode, nStretchMode); return old; }
int CDC::SetPolyFillMode(int nPolyFillMode) { int old = 0; AFX_SET_BOTH(::SetPolyFillMode, nPolyFillMode); return old; }
int CDC::SetMapMode(int nMapMode) { int old = 0; AFX_SET_BOTH(::SetMapMode, nMapMode); return old; }

// The brush origin is set on the output context only, since that is where brushes paint.
CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT pt = { 0, 0 };
    ::SetBrushOrgEx(m_hDC, x, y, &pt);
    return CPoint(pt.x, pt.y);
}

// The previous origin is returned. With two contexts the second call overwrites pt, so the
// attribute context's origin wins.
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt = { 0, 0 };
    if (m_hDC != m_hAttribDC)
        ::SetWindowOrgEx(m_hDC, x, y, &pt);
    if (m_hAttribDC != nullptr)
        ::SetWindowOrgEx(m_hAttribDC, x, y, &pt);
    return CPoint(pt.x, pt.y);
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt = { 0, 0 };
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return CPoint(pt.x, pt.y);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt = { 0, 0 };
    if (m_hDC != m_hAttribDC)
        ::SetViewportOrgEx(m_hDC, x, y, &pt);
    if (m_hAttribDC != nullptr)
        ::SetViewportOrgEx(m_hAttribDC, x, y, &pt);
    return CPoint(pt.x, pt.y);
}

CPoint CDC::GetViewportOrg() const
{
    POINT pt = { 0, 0 };
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return CPoint(pt.x, pt.y);
}

// Moves the origin relative to its present place and returns the one before the move: from (10,
// 10), an offset of (5, 0) leads to (15, 10) and returns (10, 10).
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt = { 0, 0 };
    if (m_hDC != m_hAttribDC)
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt);
    if (m_hAttribDC != nullptr)
        ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
    return CPoint(pt.x, pt.y);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = { 0, 0 };
    if (m_hDC != m_hAttribDC)
        ::SetWindowExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != nullptr)
        ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    return CSize(size.cx, size.cy);
}

CSize CDC::GetWindowExt() const
{
    SIZE size = { 0, 0 };
    ::GetWindowExtEx(m_hAttribDC, &size);
    return CSize(size.cx, size.cy);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = { 0, 0 };
    if (m_hDC != m_hAttribDC)
        ::SetViewportExtEx(m_hDC, cx, cy, &size);
    if (m_hAttribDC != nullptr)
        ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    return CSize(size.cx, size.cy);
}

CSize CDC::GetViewportExt() const
{
    SIZE size = { 0, 0 };
    ::GetViewportExtEx(m_hAttribDC, &size);
    return CSize(size.cx, size.cy);
}

// Sizes convert as the vector between two points, so origins cancel out.
void CDC::DPtoLP(LPSIZE lpSize) const
{
    POINT pts[2] = { { 0, 0 }, { lpSize->cx, lpSize->cy } };
    ::DPtoLP(m_hAttribDC, pts, 2);
    // If two device units make one logical unit and the viewport origin is 10, device points 0 and
    // 50 become -5 and 20, so a width of 50 converts to 25.
    lpSize->cx = pts[1].x - pts[0].x;
    lpSize->cy = pts[1].y - pts[0].y;
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    POINT pts[2] = { { 0, 0 }, { lpSize->cx, lpSize->cy } };
    ::LPtoDP(m_hAttribDC, pts, 2);
    lpSize->cx = pts[1].x - pts[0].x;
    // The result keeps its sign: in a mapping mode whose y axis points up, a positive height
    // becomes negative.
    lpSize->cy = pts[1].y - pts[0].y;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    // The macro assigns to a variable called old, but here it holds the kind of the new clip
    // region.
    int old = ERROR;
    AFX_SET_BOTH(::IntersectClipRect, x1, y1, x2, y2);
    return old;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    int old = ERROR;
    AFX_SET_BOTH(::ExcludeClipRect, x1, y1, x2, y2);
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt = { 0, 0 };
    if (m_hDC != m_hAttribDC)
        ::MoveToEx(m_hDC, x, y, &pt);
    if (m_hAttribDC != nullptr)
        ::MoveToEx(m_hAttribDC, x, y, &pt);
    return CPoint(pt.x, pt.y);
}

BOOL CDC::LineTo(int x, int y)
{
    // The attribute context only has its position moved, so that GetCurrentPosition stays right.
    // This is skipped for a shared context, where moving first would leave a line of no length.
    if (m_hAttribDC != nullptr && m_hDC != m_hAttribDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT pt = { 0, 0 };
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return CPoint(pt.x, pt.y);
}

// An opaque text call with no characters fills the rectangle with the background colour, so no
// brush is needed. The previous colour is then put back. The global functions are used so that the
// attribute context is untouched.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = { x, y, x + cx, y + cy };
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               clrTopLeft, clrBottomRight);
}

// Draws a frame one unit thick inside the rectangle. The right and bottom edges use a size of -1
// to reach back from the far side. For x = 0, y = 0, cx = 10, cy = 5, the top covers columns 0 to
// 8, the left rows 0 to 3, the right column 9 and the bottom row 4, so the top-right and
// bottom-left corners take clrBottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = { 0, 0 };
    ::GetTextExtentPoint32(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size.cx, size.cy);
}

// Measures with the font of the output context, which can differ from GetTextExtent when the two
// contexts are separate.
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = { 0, 0 };
    ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
    return CSize(size.cx, size.cy);
}

int CDC::StartDoc(LPCTSTR lpszDocName)
{
    // Zeroing the structure leaves the output file name null, so the job goes to the device of the
    // context.
    DOCINFO di = {};
    di.cbSize = sizeof(DOCINFO);
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}
