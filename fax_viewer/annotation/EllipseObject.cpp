/*
 * Draws an ellipse in the normalized corner rectangle; storage and geometry come from
 * CRectangleObject.
 */
#include "EllipseObject.h"

IMPLEMENT_SERIAL(CEllipseObject, CRectangleObject, 0)

CEllipseObject::CEllipseObject() = default;
CEllipseObject::~CEllipseObject() = default;

#ifdef _WIN32
void CEllipseObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    pDC->Ellipse(GetNormalizedClientRect(pDisplay));
}
#endif
