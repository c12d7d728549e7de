/*
 * Draws a freehand stroke as one open polyline through its points and supplies the small areas and
 * paths used for hit testing and drag feedback.
 */
#include "FreehandObject.h"

#include "IntRect.h"
#include "PageDisplay.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFreehandObject, CAnnotationObject, 0)

CFreehandObject::CFreehandObject() = default;
CFreehandObject::~CFreehandObject() = default;

CRect CFreehandObject::GetClientRect(CPageDisplay* pDisplay)
{
    return GetPenGrownClientRect(pDisplay);
}

CRect CFreehandObject::GetHitRect(CPageDisplay*, const CPoint& client)
{
    // Right and bottom are exclusive, so this is a square of 3 by 3 pixels centred on the pointer.
    return CRect(client.x - 1, client.y - 1, client.x + 2, client.y + 2);
}

std::vector<int> CFreehandObject::GetTrackingPath(int k, int count)
{
    // With five points, k = 2 gives 1, 2, 3, while the ends give 0, 0, 1 and 3, 4, 4.
    return {std::max(k - 1, 0), k, std::min(k + 1, count - 1)};
}

#ifdef _WIN32
void CFreehandObject::DrawShape(CPageDisplay* pDisplay, CDC* pDC)
{
    std::vector<POINT> points = GetClientPoints(pDisplay);
    int n = int(points.size());
    if (n == 0)
        return;
    pDC->Polyline(points.data(), n);
}

void CFreehandObject::DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int index)
{
    if (index >= 0 && index < GetPointCount())
        InvertPath(pDisplay, pDC, GetTrackingPath(index, GetPointCount()));
}
#endif
