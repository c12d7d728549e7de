// An ellipse annotation inside the rectangle of its two corners.
#pragma once

#include "RectangleObject.h"

class CEllipseObject : public CRectangleObject
{
    DECLARE_SERIAL(CEllipseObject)
public:
    CEllipseObject();
    ~CEllipseObject() override;

#ifdef _WIN32
    void DrawShape(CPageDisplay* pDisplay, CDC* pDC) override;
#endif
};
