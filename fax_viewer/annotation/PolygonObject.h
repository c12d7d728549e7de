// A polygon through its vertices; closed and filled from three vertices on.
#pragma once

#include "AnnotationObject.h"

#include <vector>

class CPolygonObject : public CAnnotationObject
{
    DECLARE_SERIAL(CPolygonObject)
public:
    CPolygonObject();
    ~CPolygonObject() override;

    CRect GetClientRect(CPageDisplay* pDisplay) override;
#ifdef _WIN32
    void DrawShape(CPageDisplay* pDisplay, CDC* pDC) override;
    void DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index) override;
#endif

    // The vertices the tracking of vertex k passes through: the segments
    // at k, the closing one included.
    static std::vector<int> GetTrackingPath(int k, int count);
};
