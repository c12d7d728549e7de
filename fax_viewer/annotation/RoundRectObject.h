// A rectangle with rounded corners; the corner ellipse is kept in page
// pixels and scaled with the zoom.
#pragma once

#include "RectangleObject.h"

class CRoundRectObject : public CRectangleObject
{
    DECLARE_SERIAL(CRoundRectObject)
public:
    CRoundRectObject();
    ~CRoundRectObject() override;

    void Serialize(CArchive& ar) override;
    CAnnotationObject* Clone() override;
#ifdef _WIN32
    void DrawShape(CPageDisplay* pDisplay, CDC* pDC) override;
#endif

    CSize GetCornerSize() const { return m_sizeCorner; }
    void SetCornerSize(CSize size) { m_sizeCorner = size; }
    // The corner ellipse on a display: scaled, exchanged on odd rotations.
    CSize GetClientCorner(CPageDisplay* pDisplay) const;

protected:
    CSize m_sizeCorner;
};
