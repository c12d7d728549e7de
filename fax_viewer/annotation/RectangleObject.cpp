/*
 * Turns the two stored corners into the client rectangle that drawing and the inner area both
 * start from. The display mapping can swap the corners, so they are put in order on each
 * conversion and again after a turn. Both outline setters end in MoveCornerForOutline, which moves
 * point 1 and leaves point 0 as the anchor.
 */
#include "RectangleObject.h"

#include "IntRect.h"
#include "PageDisplay.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRectangleObject, CAnnotationObject, 0)

CRectangleObject::CRectangleObject() = default;
CRectangleObject::~CRectangleObject() = default;

CRect CRectangleObject::GetNormalizedClientRect(CPageDisplay* pDisplay)
{
    CRect r;
    if (GetPointCount() >= 2)
        r = CRect(pDisplay->DocToClient(GetPoint(0)), pDisplay->DocToClient(GetPoint(1)));
    CIntRect::Normalize(r);
    // GDI leaves out the right and bottom edges, so corners at 10 and 20 need right = 21 for pixel
    // 20 to be drawn.
    r.right += 1;
    r.bottom += 1;
    return r;
}

#ifdef _WIN32
void CRectangleObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    pDC->Rectangle(GetNormalizedClientRect(pDisplay));
}
#endif

void CRectangleObject::Rotate(CPageDisplay* pDisplay, int previousRotation)
{
    CAnnotationObject::Rotate(pDisplay, previousRotation);
    if (GetPointCount() < 2)
        return;
    CPoint a = GetPoint(0), b = GetPoint(1);
    SetPoint(0, CPoint(std::min(a.x, b.x), std::min(a.y, b.y)));
    SetPoint(1, CPoint(std::max(a.x, b.x), std::max(a.y, b.y)));
}

CRect CRectangleObject::GetInnerClientRect(CPageDisplay* pDisplay)
{
    CRect b = GetNormalizedClientRect(pDisplay);
    if (!m_bNoLine) {
        int bx = std::max(ScaleInt(m_sizePen.cx, pDisplay->GetZoom()), 1);
        int by = std::max(ScaleInt(m_sizePen.cy, pDisplay->GetZoom()), 1);
        b.DeflateRect(bx, by);
    }
    return b;
}

void CRectangleObject::SetLineWidthKeepingArea(int width, CPageDisplay* pDisplay)
{
    int old = m_sizePen.cx;
    m_sizePen = CSize(width, width);
    if (!m_bNoLine)
        MoveCornerForOutline(width - old, pDisplay);
}

void CRectangleObject::SetNoLineKeepingArea(BOOL bNoLine, CPageDisplay* pDisplay)
{
    // Both flags are negated so that two different nonzero values count as equal and the corner is
    // not moved twice.
    if (!bNoLine == !m_bNoLine)
        return;
    m_bNoLine = bNoLine;
    MoveCornerForOutline(bNoLine ? -m_sizePen.cx : m_sizePen.cx, pDisplay);
}

void CRectangleObject::MoveCornerForOutline(int delta, CPageDisplay* pDisplay)
{
    if (GetPointCount() != 2 || pDisplay == NULL)
        return;
    Invalidate(pDisplay);
    CPoint p = GetPoint(1);
    // The outline takes delta on both sides: from width 2 to 5, delta is 3 and the corner moves by
    // 6.
    SetPoint(1, CPoint(p.x + 2 * delta, p.y + 2 * delta));
}
