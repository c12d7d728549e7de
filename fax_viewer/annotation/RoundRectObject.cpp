/*
 * Adds a corner ellipse to the rectangle and carries it through storing, cloning and drawing. The
 * base part goes first in Serialize and Clone.
 */
#include "RoundRectObject.h"

#include "Archive.h"
#include "PageDisplay.h"

IMPLEMENT_SERIAL(CRoundRectObject, CRectangleObject, 0)

CRoundRectObject::CRoundRectObject() : m_sizeCorner(56, 56) {}
CRoundRectObject::~CRoundRectObject() = default;

void CRoundRectObject::Serialize(CArchive& ar)
{
    CRectangleObject::Serialize(ar);
    SerializeVersion(ar, 0, 0);
    if (ar.IsStoring()) {
        // Each extent is stored in 16 bits, so values from 0 to 65535 come back unchanged.
        ar << WORD(m_sizeCorner.cx) << WORD(m_sizeCorner.cy);
    } else {
        WORD cx, cy;
        ar >> cx >> cy;
        m_sizeCorner = CSize(cx, cy);
    }
}

CAnnotationObject* CRoundRectObject::Clone()
{
    CRoundRectObject* pClone = static_cast<CRoundRectObject*>(CRectangleObject::Clone());
    pClone->m_sizeCorner = m_sizeCorner;
    return pClone;
}

CSize CRoundRectObject::GetClientCorner(CPageDisplay* pDisplay) const
{
    CSize corner = ScaleSize(m_sizeCorner, pDisplay->GetZoom());
    // An odd rotation is a quarter turn, so a scaled corner of 56 x 20 is drawn as 20 x 56.
    return (pDisplay->GetRotation() & 1) ? CSize(corner.cy, corner.cx) : corner;
}

#ifdef _WIN32
void CRoundRectObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    CSize corner = GetClientCorner(pDisplay);
    pDC->RoundRect(GetNormalizedClientRect(pDisplay), CPoint(corner.cx, corner.cy));
}
#endif
