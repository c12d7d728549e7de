/*
 * Draws a polygon in client coordinates and works out which of its segments follow a vertex being
 * dragged. The path is computed from indexes alone, apart from any display, and DrawTrackingPoint
 * hands it on to be inverted.
 */
#include "PolygonObject.h"

#include "IntRect.h"
#include "PageDisplay.h"

IMPLEMENT_SERIAL(CPolygonObject, CAnnotationObject, 0)

CPolygonObject::CPolygonObject() = default;
CPolygonObject::~CPolygonObject() = default;

CRect CPolygonObject::GetClientRect(CPageDisplay* pDisplay)
{
    return GetPenGrownClientRect(pDisplay);
}

std::vector<int> CPolygonObject::GetTrackingPath(int k, int count)
{
    std::vector<int> path;
    if (count <= 0)
        return path;
    // Both neighbours wrap around: of 4 vertices, vertex 0 gives 3, 0, 1 and vertex 3 gives 2, 3,
    // 0.
    int i = k - 1 < 0 ? count - 1 : k - 1;
    path.push_back(i);
    i = i + 1 >= count ? 0 : i + 1;
    path.push_back(i);
    // With two vertices both neighbours are the same one, and a third point would run back over
    // the same segment.
    if (count > 2) {
        i = i + 1 >= count ? 0 : i + 1;
        path.push_back(i);
    }
    return path;
}

#ifdef _WIN32
void CPolygonObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    std::vector<POINT> points = GetClientPoints(pDisplay);
    int n = int(points.size());
    if (n == 0)
        return;
    if (n >= 3)
        pDC->Polygon(points.data(), n);
    else
        pDC->Polyline(points.data(), n);
}

void CPolygonObject::DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index)
{
    if (index >= 0 && index < GetPointCount())
        InvertPath(pDisplay, pDC, GetTrackingPath(index, GetPointCount()));
}
#endif
