// A straight line from point 0 to point 1, optionally with an arrow head
// at its end. It has one handle per point.
#pragma once

#include "AnnotationObject.h"

class CLineObject : public CAnnotationObject
{
    DECLARE_SERIAL(CLineObject)
public:
    explicit CLineObject(BOOL bArrow = FALSE);
    ~CLineObject() override;

    void Serialize(CArchive& ar) override;
    CRect GetClientRect(CPageDisplay* pDisplay) override;
#ifdef _WIN32
    void DrawShape(CPageDisplay* pDisplay, CDC* pDC) override;
#endif
    CAnnotationObject* Clone() override;
    int GetHandleCount() override;
    CPoint GetHandle(int i) override;
    void MoveHandleTo(int i, const CPoint& pt) override;
    BOOL SetHandleCursor(CPageDisplay* pDisplay, int i) override;
    CRect GetHitRect(CPageDisplay* pDisplay, const CPoint& client) override;

    BOOL HasArrow() const { return m_bArrow; }
    CSize GetArrowSize() const { return m_sizeArrow; }
    void SetArrowSize(CSize size) { m_sizeArrow = size; }

    // The head triangle for a line from `start` to `tip` (client points)
    // with a half-width and length of `head`: tip first. FALSE for a line
    // of no length, which has no head.
    static BOOL GetArrowTriangle(POINT start, POINT tip, SIZE head, POINT triangle[3]);

protected:
#ifdef _WIN32
    void DrawArrowHead(CPageDisplay* pDisplay, CDC* pDC, CPoint start, CPoint end);
#endif

    BOOL m_bArrow;
    CSize m_sizeArrow;   // half-width, length
};
