// A freehand line through its points in drawing order.
#pragma once

#include "AnnotationObject.h"

#include <vector>

class CFreehandObject : public CAnnotationObject
{
    DECLARE_SERIAL(CFreehandObject)
public:
    CFreehandObject();
    ~CFreehandObject() override;

    CRect GetClientRect(CPageDisplay* pDisplay) override;
#ifdef _WIN32
    void DrawShape(CPageDisplay* pDisplay, CDC* pDC) override;
    void DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index) override;
#endif
    CRect GetHitRect(CPageDisplay* pDisplay, const CPoint& client) override;

    // The points the tracking of point k passes through: the two segments
    // that meet there (a missing one has no length).
    static std::vector<int> GetTrackingPath(int k, int count);
};
