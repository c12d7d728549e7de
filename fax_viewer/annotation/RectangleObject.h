// A rectangle annotation: two opposite corners, drawn inside their client
// rectangle. Also the base of the rounded rectangle, ellipse, text, bitmap
// and highlight kinds.
#pragma once

#include "AnnotationObject.h"

class CRectangleObject : public CAnnotationObject
{
    DECLARE_SERIAL(CRectangleObject)
public:
    CRectangleObject();
    ~CRectangleObject() override;

    // The two corners on the client, normalised, right and bottom + 1.
    CRect GetNormalizedClientRect(CPageDisplay* pDisplay);

#ifdef _WIN32
    void DrawShape(CPageDisplay* pDisplay, CDC* pDC) override;
#endif
    // The base turn, then point 0 at the top-left and point 1 at the
    // bottom-right again.
    void Rotate(CPageDisplay* pDisplay, int previousRotation) override;

    // The normalised client rectangle inside the outline, when it is shown:
    // shrunk by the scaled pen width, at least 1, on each side.
    CRect GetInnerClientRect(CPageDisplay* pDisplay);

protected:
    // Outline changes of the kinds whose inner area keeps its size: point 1
    // moves by twice the change of the outline width (only with two points
    // and a display to invalidate on).
    void SetLineWidthKeepingArea(int width, CPageDisplay* pDisplay);
    void SetNoLineKeepingArea(BOOL bNoLine, CPageDisplay* pDisplay);
    void MoveCornerForOutline(int delta, CPageDisplay* pDisplay);
};
