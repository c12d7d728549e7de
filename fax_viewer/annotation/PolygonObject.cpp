#include "PolygonObject.h"

#include "IntRect.h"
#include "PageDisplay.h"

IMPLEMENT_SERIAL(CPolygonObject, CAnnotationObject, 0)

CPolygonObject::CPolygonObject() = default;
CPolygonObject::~CPolygonObject() = default;

CRect CPolygonObject::GetClientRect(CPageDisplay* pDisplay)
{
    CRect r = CAnnotationObject::GetClientRect(pDisplay);
    CIntRect::Inflate(r, GetHalfScaledPen(pDisplay));
    return r;
}

std::vector<int> CPolygonObject::GetTrackingPath(int k, int count)
{
    std::vector<int> path;
    if (count <= 0)
        return path;
    int i = k - 1 < 0 ? count - 1 : k - 1;
    path.push_back(i);
    i = i + 1 >= count ? 0 : i + 1;
    path.push_back(i);
    if (count > 2) {
        i = i + 1 >= count ? 0 : i + 1;
        path.push_back(i);
    }
    return path;
}

#ifdef _WIN32
void CPolygonObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    int n = GetPointCount();
    if (n == 0)
        return;
    std::vector<POINT> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        points[size_t(i)] = pDisplay->DocToClient(GetPoint(i));
    if (n >= 3)
        pDC->Polygon(points.data(), n);
    else
        pDC->Polyline(points.data(), n);
}

void CPolygonObject::DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    std::vector<int> path = GetTrackingPath(index, GetPointCount());
    int oldRop = pDC->SetROP2(R2_NOT);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->MoveTo(pDisplay->DocToClient(GetPoint(path[0])));
    for (size_t i = 1; i < path.size(); ++i)
        pDC->LineTo(pDisplay->DocToClient(GetPoint(path[i])));
    pDC->SetROP2(oldRop);
    if (pOldBrush != NULL)
        pDC->SelectObject(pOldBrush);
}
#endif
