#include "FreehandObject.h"

#include "IntRect.h"
#include "PageDisplay.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFreehandObject, CAnnotationObject, 0)

CFreehandObject::CFreehandObject() = default;
CFreehandObject::~CFreehandObject() = default;

CRect CFreehandObject::GetClientRect(CPageDisplay* pDisplay)
{
    CRect r = CAnnotationObject::GetClientRect(pDisplay);
    CIntRect::Inflate(r, GetHalfScaledPen(pDisplay));
    return r;
}

CRect CFreehandObject::GetHitRect(CPageDisplay*, const CPoint& client)
{
    return CRect(client.x - 1, client.y - 1, client.x + 2, client.y + 2);
}

std::vector<int> CFreehandObject::GetTrackingPath(int k, int count)
{
    return {std::max(k - 1, 0), k, std::min(k + 1, count - 1)};
}

#ifdef _WIN32
void CFreehandObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    int n = GetPointCount();
    if (n == 0)
        return;
    std::vector<POINT> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        points[size_t(i)] = pDisplay->DocToClient(GetPoint(i));
    pDC->Polyline(points.data(), n);
}

void CFreehandObject::DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    int oldRop = pDC->SetROP2(R2_NOT);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    std::vector<int> path = GetTrackingPath(index, GetPointCount());
    pDC->MoveTo(pDisplay->DocToClient(GetPoint(path[0])));
    for (size_t i = 1; i < path.size(); ++i)
        pDC->LineTo(pDisplay->DocToClient(GetPoint(path[i])));
    pDC->SetROP2(oldRop);
    if (pOldBrush != NULL)
        pDC->SelectObject(pOldBrush);
}
#endif
