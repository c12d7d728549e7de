/*
 * Implements the common behaviour of annotations: storing, cloning, turning, resizing by handles
 * and hit-testing them. Nearly all geometry rests on the point list: GetBounds derives the
 * rectangle from it, and SetBounds writes a new rectangle back by rescaling the points. Handles
 * are places on those bounds, so dragging one passes through MoveHandleTo to SetBounds. Points
 * stay in document coordinates, and the page display converts them to client coordinates for
 * cursors, hit tests and repainting. The cursor setter and the handle size are shared by all
 * objects.
 */
#include "AnnotationObject.h"

#include "Archive.h"
#include "IntRect.h"
#include "PageDisplay.h"
#ifdef _WIN32
#include "WinApp.h"
#endif

#include <algorithm>

// The runtime class set up here is also what lets Clone create an object of the derived class.
IMPLEMENT_SERIAL(CAnnotationObject, CCmdTarget, 0)

CSize CAnnotationObject::s_sizeHandle(5, 5);

namespace {

#ifdef _WIN32
// Without an application object or a loadable cursor, the current cursor stays.
void ShowCursorById(UINT nCursorId)
{
    HCURSOR hCursor = AfxGetApp() != NULL ? AfxGetApp()->LoadCursor(nCursorId) : NULL;
    if (hCursor != NULL)
        ::SetCursor(hCursor);
}
#else
void ShowCursorById(UINT) {}
#endif

CAnnotationObject::CursorSetter s_setCursor = ShowCursorById;

short ClampCoordinate(LONG v)
{
    return short(std::min<LONG>(std::max<LONG>(v, -32768), 32767));
}

}  // namespace

CAnnotationObject::CAnnotationObject()
    : m_pPage(NULL), m_bNoLine(FALSE), m_sizePen(0, 0), m_crLine(0x00000000), m_bNoFill(FALSE),
      m_crFill(0x00FFFFFF), m_nRotation(0)
{
}

CAnnotationObject::~CAnnotationObject() = default;

// NULL brings back the default setter, so s_setCursor can be called without a check.
void CAnnotationObject::SetCursorSetter(CursorSetter setter)
{
    s_setCursor = setter != NULL ? setter : ShowCursorById;
}

void CAnnotationObject::ShowTrackerCursor(UINT nCursorId)
{
    s_setCursor(nCursorId);
}

// The casts to WORD keep the sign bits, and UnpackPoint's casts to short restore them: (-1, 2)
// packs to 0x0002FFFF and comes back as (-1, 2).
DWORD CAnnotationObject::PackPoint(POINT pt)
{
    return DWORD(MAKELONG(WORD(ClampCoordinate(pt.x)), WORD(ClampCoordinate(pt.y))));
}

CPoint CAnnotationObject::UnpackPoint(DWORD packed)
{
    return CPoint(short(LOWORD(packed)), short(HIWORD(packed)));
}

// Returns the version in use, so that a caller can branch on older layouts. It takes one byte in
// the archive, so current has to fit in 0..255.
int CAnnotationObject::SerializeVersion(CArchive& ar, int current, int minimum)
{
    if (ar.IsStoring()) {
        ar << BYTE(current);
        return current;
    }
    BYTE version;
    ar >> version;
    if (version > current || version < minimum)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    return version;
}

void CAnnotationObject::Serialize(CArchive& ar)
{
    SerializeVersion(ar, 0, 0);
    m_points.Serialize(ar);
    if (ar.IsStoring()) {
        // The order and widths of these fields are the stored format and must match the reading
        // below. Each pen dimension keeps just its low 16 bits.
        ar << BYTE(m_bNoLine ? 1 : 0) << WORD(m_sizePen.cx) << WORD(m_sizePen.cy) << DWORD(m_crLine)
           << BYTE(m_bNoFill ? 1 : 0) << DWORD(m_crFill) << BYTE(m_nRotation);
        return;
    }
    BYTE noLine, noFill, rotation;
    WORD penX, penY;
    DWORD line, fill;
    // Reading into locals lets a bad rotation throw before the attributes change, though the
    // points have been loaded by then.
    ar >> noLine >> penX >> penY >> line >> noFill >> fill >> rotation;
    // A rotation is a number of quarter turns; anything else is damage.
    if (rotation > 3)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    m_bNoLine = noLine;
    m_sizePen = CSize(penX, penY);
    m_crLine = line;
    m_bNoFill = noFill;
    m_crFill = fill;
    m_nRotation = rotation;
}

// Bounds end on the outermost points, while a CRect excludes its right and bottom edges, hence the
// added 1: a single point gives a one-pixel rectangle. Normalizing comes first, because a turned
// display can swap the corners.
CRect CAnnotationObject::GetClientRect(CPageDisplay* pDisplay)
{
    CRect r = pDisplay->DocRectToClient(GetBounds());
    CIntRect::Normalize(r);
    r.right += 1;
    r.bottom += 1;
    return r;
}

void CAnnotationObject::CopyBaseTo(CAnnotationObject* pClone) const
{
    pClone->m_pPage = m_pPage;
    pClone->m_bNoLine = m_bNoLine;
    pClone->m_sizePen = m_sizePen;
    pClone->m_crLine = m_crLine;
    pClone->m_bNoFill = m_bNoFill;
    pClone->m_crFill = m_crFill;
    pClone->m_points.Copy(m_points);
}

// Creates the object through its runtime class, then copies the base fields; a derived class with
// fields of its own has to copy those itself. The caller owns the result.
CAnnotationObject* CAnnotationObject::Clone()
{
    CObject* pObject = GetRuntimeClass()->CreateObject();
    if (pObject == NULL)
        AfxThrowMemoryException();
    CAnnotationObject* pClone = static_cast<CAnnotationObject*>(pObject);
    CopyBaseTo(pClone);
    return pClone;
}

void CAnnotationObject::SetNoLine(BOOL bNoLine) { m_bNoLine = bNoLine; }
void CAnnotationObject::SetLineWidth(int width) { m_sizePen = CSize(width, width); }
void CAnnotationObject::SetFillColor(COLORREF cr) { m_crFill = cr; }
// In this group of defaults FALSE tells the caller that the object lacks the attribute; the
// getters leave their output untouched.
BOOL CAnnotationObject::GetFont(LOGFONT*) { return FALSE; }
BOOL CAnnotationObject::GetTextColor(COLORREF*) { return FALSE; }
BOOL CAnnotationObject::GetPointSize(int*) { return FALSE; }
BOOL CAnnotationObject::SetFont(LOGFONT) { return FALSE; }
BOOL CAnnotationObject::SetTextColor(COLORREF) { return FALSE; }
BOOL CAnnotationObject::SetPointSize(int) { return FALSE; }
BOOL CAnnotationObject::GetTransparent(BOOL*) { return FALSE; }
BOOL CAnnotationObject::SetTransparent(BOOL) { return FALSE; }
BOOL CAnnotationObject::GetTransparentColor(COLORREF*) { return FALSE; }
BOOL CAnnotationObject::SetTransparentColor(COLORREF) { return FALSE; }
BOOL CAnnotationObject::GetReverse(BOOL*) { return FALSE; }
BOOL CAnnotationObject::SetReverse(BOOL) { return FALSE; }
BOOL CAnnotationObject::GetHighlightColor(COLORREF*) { return FALSE; }
BOOL CAnnotationObject::SetHighlightColor(COLORREF) { return FALSE; }
BOOL CAnnotationObject::GetSizeMode(int*) { return FALSE; }
BOOL CAnnotationObject::SetSizeMode(int) { return FALSE; }
BOOL CAnnotationObject::HasBitmap() { return FALSE; }
BOOL CAnnotationObject::BeginEdit(CPageDisplay*) { return FALSE; }
void CAnnotationObject::EndEdit() {}

// Works in two steps: the points are turned about the page, then SetBounds shifts the turned shape
// to its place relative to v. The second step sets the final position, so the page size drops out
// and a missing page can count as 0 by 0.
void CAnnotationObject::Rotate(CPageDisplay* pDisplay, int previousRotation)
{
    CPoint v = pDisplay->ClientToDoc();
    CRect before = GetBounds();
    CPoint t = before.TopLeft();
    CSize page = pDisplay->GetPage() != NULL ? pDisplay->GetPage()->GetPageSize(0) : CSize(0, 0);
    int w = page.cx, h = page.cy;
    // The quarter turns still to make, brought into 0..3: going from rotation 3 to 0 gives -3 + 4
    // = 1.
    int d = pDisplay->GetRotation() - previousRotation;
    if (d < 0)
        d += 4;
    m_nRotation = (m_nRotation + d) & 3;
    for (int i = 0; i < GetPointCount(); ++i) {
        CPoint p = GetPoint(i);
        switch (d) {
        // With h = 100, one turn takes (10, 20) to (20, 89).
        case 1: p = CPoint(p.y, h - 1 - p.x); break;
        case 2: p = CPoint(w - 1 - p.x, h - 1 - p.y); break;
        case 3: p = CPoint(w - 1 - p.y, p.x); break;
        default: break;
        }
        SetPoint(i, p);
    }
    // Measured after the turn, so width and height are already exchanged for odd d. They are
    // subtracted below where the old top-left corner is no longer the top-left one.
    CRect b = GetBounds();
    CPoint o;
    switch (d) {
    case 1: o = CPoint(v.x + t.y, v.y - t.x + 1 - b.Height()); break;
    case 2: o = CPoint(v.x - t.x + 1 - b.Width(), v.y - t.y + 1 - b.Height()); break;
    case 3: o = CPoint(v.x - t.y + 1 - b.Width(), v.y + t.x); break;
    default: o = CPoint(v.x + t.x, v.y + t.y); break;
    }
    SetBounds(CRect(o.x, o.y, o.x + b.Width(), o.y + b.Height()));
}

// Right and bottom lie on the outermost points, not one past them, so a single point or a straight
// horizontal or vertical line has zero width or height.
CRect CAnnotationObject::GetBounds()
{
    int n = GetPointCount();
    if (n == 0)
        return CRect(0, 0, 0, 0);
    CPoint p = GetPoint(0);
    CRect r(p.x, p.y, p.x, p.y);
    for (int i = 1; i < n; ++i) {
        p = GetPoint(i);
        r.left = std::min<LONG>(r.left, p.x);
        r.top = std::min<LONG>(r.top, p.y);
        r.right = std::max<LONG>(r.right, p.x);
        r.bottom = std::max<LONG>(r.bottom, p.y);
    }
    return r;
}

// Maps each point in proportion from the old bounds to the new, rounding to the nearest: 5 in
// 0..10 becomes 13 in 0..25. An inverted rect mirrors the points. An axis without extent would
// divide by zero, so its points go to the left or top edge.
void CAnnotationObject::SetBounds(const CRect& rect)
{
    // Taken once before the loop, since every SetPoint can change the bounds.
    CRect old = GetBounds();
    for (int i = 0; i < GetPointCount(); ++i) {
        CPoint p = GetPoint(i);
        int x = old.right == old.left
                    ? rect.left : rect.left + MulDiv(p.x - old.left, rect.right - rect.left, old.right - old.left);
        int y = old.bottom == old.top
                    ? rect.top : rect.top + MulDiv(p.y - old.top, rect.bottom - rect.top, old.bottom - old.top);
        SetPoint(i, CPoint(x, y));
    }
}

int CAnnotationObject::GetHandleCount() { return 8; }

CPoint CAnnotationObject::GetHandle(int i)
{
    CRect r = GetBounds();
    // Handles count down the columns of a 3 by 3 grid, leaving out its centre, cell 4. Handle 4
    // thus becomes cell 5: column 1, row 2, the middle of the bottom edge.
    int g = i > 3 ? i + 1 : i;
    int column = g / 3, row = g % 3;
    int x = column == 0 ? r.left : column == 1 ? r.left + r.Width() / 2 : r.right;
    int y = row == 0 ? r.top : row == 1 ? r.top + r.Height() / 2 : r.bottom;
    return CPoint(x, y);
}

// A middle handle moves one edge, a corner two. Dragging past the opposite edge inverts the
// rectangle and so mirrors the shape; the next GetBounds is in order again, and the same index
// then names the handle on the other side.
void CAnnotationObject::MoveHandleTo(int i, const CPoint& pt)
{
    CRect r = GetBounds();
    int g = i > 3 ? i + 1 : i;
    int column = g / 3, row = g % 3;
    if (column == 0)
        r.left = pt.x;
    else if (column == 2)
        r.right = pt.x;
    if (row == 0)
        r.top = pt.y;
    else if (row == 2)
        r.bottom = pt.y;
    SetBounds(r);
}

BOOL CAnnotationObject::SetHandleCursor(CPageDisplay* pDisplay, int i)
{
    if (i < 0 || i >= GetHandleCount())
        return FALSE;
    CPoint c = pDisplay->DocToClient(GetHandle(i));
    CRect r = pDisplay->DocRectToClient(GetBounds());
    CIntRect::Normalize(r);
    UINT id;
    // Compared in client coordinates, so the arrow suits the display as it is turned now. Corners
    // come first because they would also pass the edge tests below.
    if ((c.x == r.left && c.y == r.top) || (c.x == r.right && c.y == r.bottom))
        id = AFX_IDC_TRACKNWSE;
    else if ((c.x == r.right && c.y == r.top) || (c.x == r.left && c.y == r.bottom))
        id = AFX_IDC_TRACKNESW;
    else if (c.x == r.left || c.x == r.right)
        id = AFX_IDC_TRACKWE;
    else if (c.y == r.top || c.y == r.bottom)
        id = AFX_IDC_TRACKNS;
    else
        return FALSE;
    ShowTrackerCursor(id);
    return TRUE;
}

int CAnnotationObject::HitTestHandle(CPageDisplay* pDisplay, const CPoint& client)
{
    int n = GetHandleCount();
    for (int i = 0; i < n; ++i) {
        CPoint c = pDisplay->DocToClient(GetHandle(i));
        // With size 5 the square runs from c - 2 up to but excluding c + 3, which centres it on
        // the handle. Where squares overlap, the lowest index wins.
        CRect square(c.x - s_sizeHandle.cx / 2, c.y - s_sizeHandle.cy / 2,
                     c.x - s_sizeHandle.cx / 2 + s_sizeHandle.cx, c.y - s_sizeHandle.cy / 2 + s_sizeHandle.cy);
        if (square.PtInRect(client))
            return i;
    }
    return -1;
}

void CAnnotationObject::Invalidate(CPageDisplay* pDisplay)
{
    if (pDisplay->GetView() == NULL)
        return;
    CRect r = GetClientRect(pDisplay);
    // Handles stick out of the bounds by half their size and would leave traces without this
    // margin.
    CIntRect::Inflate(r, s_sizeHandle.cx / 2, s_sizeHandle.cy / 2);
    pDisplay->GetView()->InvalidateRect(r, TRUE);
}

CRect CAnnotationObject::GetHitRect(CPageDisplay*, const CPoint& client)
{
    return CRect(client.x, client.y, client.x + 1, client.y + 1);
}

CRect CAnnotationObject::GetPenGrownClientRect(CPageDisplay* pDisplay)
{
    // The qualified call bypasses virtual dispatch, so an override of GetClientRect can call this
    // method without endless recursion.
    CRect r = CAnnotationObject::GetClientRect(pDisplay);
    CIntRect::Inflate(r, GetHalfScaledPen(pDisplay));
    return r;
}

std::vector<POINT> CAnnotationObject::GetClientPoints(CPageDisplay* pDisplay)
{
    std::vector<POINT> points(static_cast<size_t>(GetPointCount()));
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = pDisplay->DocToClient(GetPoint(int(i)));
    return points;
}

CSize CAnnotationObject::GetScaledPen(CPageDisplay* pDisplay) const
{
    CSize pen = ScaleSize(m_sizePen, pDisplay->GetZoom());
    return (pDisplay->GetRotation() & 1) ? CSize(pen.cy, pen.cx) : pen;
}

CSize CAnnotationObject::GetHalfScaledPen(CPageDisplay* pDisplay) const
{
    CSize pen = ScaleSize(m_sizePen, pDisplay->GetZoom());
    // Rounding up covers the larger half of an odd pen: 5 by 2 gives 3 by 1, or 1 by 3 on an odd
    // rotation.
    CSize half((pen.cx + 1) / 2, (pen.cy + 1) / 2);
    return (pDisplay->GetRotation() & 1) ? CSize(half.cy, half.cx) : half;
}
