/*
 * Keeps, measures and draws a straight line with an optional arrow head. The two points live in
 * the base class, and the handle methods map straight onto them, so dragging a handle moves an
 * end. Drawing takes both points to client coordinates first and works out the head there, with
 * its size scaled by the same zoom, so head and line stay in proportion.
 */
#include "LineObject.h"

#include "Archive.h"
#include "IntRect.h"
#include "PageDisplay.h"

#include <cmath>

IMPLEMENT_SERIAL(CLineObject, CAnnotationObject, 0)

CLineObject::CLineObject(BOOL bArrow) : m_bArrow(bArrow), m_sizeArrow(15, 30)
{
    m_crFill = m_crLine;
}

CLineObject::~CLineObject() = default;

void CLineObject::Serialize(CArchive& ar)
{
    CAnnotationObject::Serialize(ar);
    SerializeVersion(ar, 0, 0);
    if (ar.IsStoring()) {
        // Each side of the head size is stored in 16 bits, so only 0 to 65535 survives a save. The
        // reading branch must take the fields in this same order and width.
        ar << BYTE(m_bArrow ? 1 : 0) << WORD(m_sizeArrow.cx) << WORD(m_sizeArrow.cy);
    } else {
        BYTE arrow;
        WORD cx, cy;
        ar >> arrow >> cx >> cy;
        m_bArrow = arrow;
        m_sizeArrow = CSize(cx, cy);
    }
}

CRect CLineObject::GetClientRect(CPageDisplay* pDisplay)
{
    CRect r = GetPenGrownClientRect(pDisplay);
    if (m_bArrow) {
        int head = ScaleInt(m_sizeArrow.cx, pDisplay->GetZoom());
        CIntRect::Inflate(r, head, head);
    }
    return r;
}

CAnnotationObject* CLineObject::Clone()
{
    // The cast relies on the base Clone making an object of this same class.
    CLineObject* pClone = static_cast<CLineObject*>(CAnnotationObject::Clone());
    pClone->m_bArrow = m_bArrow;
    pClone->m_sizeArrow = m_sizeArrow;
    return pClone;
}

int CLineObject::GetHandleCount() { return GetPointCount(); }

CPoint CLineObject::GetHandle(int i) { return GetPoint(i); }

void CLineObject::MoveHandleTo(int i, const CPoint& pt) { SetPoint(i, pt); }

BOOL CLineObject::SetHandleCursor(CPageDisplay*, int i)
{
    if (i < 0 || i >= GetHandleCount())
        return FALSE;
    ShowTrackerCursor(AFX_IDC_TRACK4WAY);
    return TRUE;
}

CRect CLineObject::GetHitRect(CPageDisplay*, const CPoint& client)
{
    // Right and bottom are exclusive, so this is the 3 x 3 pixel square centred on the mouse.
    return CRect(client.x - 1, client.y - 1, client.x + 2, client.y + 2);
}

BOOL CLineObject::GetArrowTriangle(POINT start, POINT tip, SIZE head, POINT triangle[3])
{
    int64_t dx = int64_t(tip.x) - start.x, dy = int64_t(tip.y) - start.y;
    double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
    // Different integer points are at least 1 apart, so a zero here means equal points. The test
    // also keeps zero from being the divisor below and the length within int.
    if (length >= 2147483647.0 || int(length) == 0)
        return FALSE;
    int len = int(length), w = head.cx, l = head.cy;
    // (a, b) is the half-width across the line and (c, e) the length along it. From (0,0) to
    // (100,0) with a 15 x 30 head, a = 0, b = 15, c = 30 and e = 0, which puts the back corners at
    // (70,15) and (70,-15).
    int a = MulDiv(int(dy), w, len), b = MulDiv(int(dx), w, len);
    int c = MulDiv(int(dx), l, len), e = MulDiv(int(dy), l, len);
    triangle[0] = tip;
    triangle[1] = CPoint(tip.x - (a + c), tip.y - (e - b));
    triangle[2] = CPoint(tip.x - (c - a), tip.y - (e + b));
    return TRUE;
}

#ifdef _WIN32
void CLineObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    if (GetPointCount() < 2)
        return;
    CPoint start = pDisplay->DocToClient(GetPoint(0)), end = pDisplay->DocToClient(GetPoint(1));
    pDC->MoveTo(start);
    pDC->LineTo(end);
    // LineTo leaves out its end pixel, which shows with a thin pen; this short extra stroke paints
    // it.
    if (m_sizePen.cx <= 1 && m_sizePen.cy <= 1)
        pDC->LineTo(end.x + 1, end.y + 1);
    if (m_bArrow)
        DrawArrowHead(pDisplay, pDC, start, end);
}

void CLineObject::DrawArrowHead(CPageDisplay* pDisplay, CDC* pDC, CPoint start, CPoint end)
{
    POINT triangle[3];
    if (!GetArrowTriangle(start, end, ScaleSize(m_sizeArrow, pDisplay->GetZoom()), triangle))
        return;
    CBrush brush;
    if (!brush.CreateSolidBrush(m_crLine))
        return;
    CBrush* pOld = pDC->SelectObject(&brush);
    pDC->Polygon(triangle, 3);
    // The brush must leave the DC before its destructor runs, because GDI does not delete a
    // selected object.
    pDC->SelectObject(pOld);
}
#endif
