// Drawing, tracking feedback, handles and the pixel-exact hit test of the
// annotation base.
#include "AnnotationObject.h"

#include "IntRect.h"
#include "PageDisplay.h"

namespace {

// The object's outline pen on a display: inside-frame, or none.
BOOL MakePen(CPen& pen, BOOL bNoLine, CSize width, COLORREF color)
{
    // PS_INSIDEFRAME keeps a thick outline within the bounds of the figure, so a wider pen does
    // not make a rectangle spill over its box. GDI takes the width from lopnWidth.x and ignores y.
    LOGPEN lp;
    lp.lopnStyle = bNoLine ? PS_NULL : PS_INSIDEFRAME;
    lp.lopnWidth.x = width.cx;
    lp.lopnWidth.y = width.cy;
    lp.lopnColor = color;
    return pen.CreatePenIndirect(&lp);
}

BOOL MakeBrush(CBrush& brush, BOOL bNoFill, COLORREF color)
{
    LOGBRUSH lb;
    lb.lbStyle = bNoFill ? BS_NULL : BS_SOLID;
    lb.lbColor = color;
    lb.lbHatch = 0;
    return brush.CreateBrushIndirect(&lb);
}

}  // namespace

void CAnnotationObject::DrawShape(CPageDisplay*, CDC*) {}

// DrawShape paints with whatever pen and brush are selected, so the same shape code serves
// painting, tracking and the hit test. If either GDI object cannot be made, nothing is drawn.
void CAnnotationObject::Draw(CPageDisplay* pDisplay, CDC* pDC)
{
    CPen pen;
    CBrush brush;
    if (!MakePen(pen, m_bNoLine, GetScaledPen(pDisplay), m_crLine) || !MakeBrush(brush, m_bNoFill, m_crFill))
        return;
    CPen* pOldPen = pDC->SelectObject(&pen);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    DrawShape(pDisplay, pDC);
    // The old objects go back before pen and brush leave scope, because GDI does not delete an
    // object that is still selected.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// R2_NOT inverts the pixels under the pen, so a second call with the same geometry removes the
// first. The null brush keeps the interior out of the inversion.
void CAnnotationObject::DrawTracking(CPageDisplay* pDisplay, CDC* pDC)
{
    int oldRop = pDC->SetROP2(R2_NOT);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    DrawShape(pDisplay, pDC);
    pDC->SetROP2(oldRop);
    if (pOldBrush != NULL)
        pDC->SelectObject(pOldBrush);
}

void CAnnotationObject::DrawTrackingPoint(CPageDisplay* pDisplay, CDC* pDC, int)
{
    DrawTracking(pDisplay, pDC);
}

// Inverts an open line through the object's points in the order of the indexes in `path`; a single
// index draws nothing. LineTo leaves out its end pixel, so with a thin pen a joint between two
// segments is inverted once and does not cancel itself.
void CAnnotationObject::InvertPath(CPageDisplay* pDisplay, CDC* pDC, const std::vector<int>& path)
{
    if (path.empty())
        return;
    int oldRop = pDC->SetROP2(R2_NOT);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->MoveTo(pDisplay->DocToClient(GetPoint(path[0])));
    for (size_t i = 1; i < path.size(); ++i)
        pDC->LineTo(pDisplay->DocToClient(GetPoint(path[i])));
    pDC->SetROP2(oldRop);
    if (pOldBrush != NULL)
        pDC->SelectObject(pOldBrush);
}

void CAnnotationObject::DrawHandles(CPageDisplay* pDisplay, CDC* pDC)
{
    int n = GetHandleCount();
    for (int i = 0; i < n; ++i) {
        CPoint c = pDisplay->DocToClient(GetHandle(i));
        // Centres each handle on its point: a handle 6 wide starts 3 pixels to the left. DSTINVERT
        // makes a second call erase the handles.
        pDC->PatBlt(c.x - s_sizeHandle.cx / 2, c.y - s_sizeHandle.cy / 2, s_sizeHandle.cx, s_sizeHandle.cy,
                    DSTINVERT);
    }
}

// Draws the shape in black on a small white monochrome bitmap around the point and looks for a
// black pixel. The fill is forced on meanwhile, so the inside of an unfilled closed shape counts
// as hit; the real flag is put back at the end.
BOOL CAnnotationObject::HitTest(CPageDisplay* pDisplay, const CPoint& client)
{
    BOOL bNoFill = m_bNoFill;
    m_bNoFill = FALSE;
    BOOL bHit = FALSE;
    CRect hit = GetHitRect(pDisplay, client);
    CRect common = hit;
    // The intersection only decides whether drawing is worth while; bitmap and scan cover the
    // whole of `hit`.
    if (CIntRect::Intersect(common, GetClientRect(pDisplay))) {
        CDC dc;
        CBitmap bitmap;
        CPen pen;
        CBrush brush;
        if (dc.CreateCompatibleDC(NULL) && bitmap.CreateBitmap(hit.Width(), hit.Height(), 1, 1, NULL) &&
            MakePen(pen, m_bNoLine, GetScaledPen(pDisplay), RGB(0, 0, 0)) && MakeBrush(brush, FALSE, RGB(0, 0, 0))) {
            CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
            CPen* pOldPen = dc.SelectObject(&pen);
            CBrush* pOldBrush = dc.SelectObject(&brush);
            // The two origins together map x to x - hit.left, so DrawShape can keep its client
            // coordinates. With client.x 100 and hit.left 97, the viewport origin is 3 and x = 97
            // lands on 97 - 100 + 3 = 0.
            dc.SetWindowOrg(client.x, client.y);
            dc.SetViewportOrg(client.x - hit.left, client.y - hit.top);
            // A bitmap created without bits has undefined contents, and leftover black would read
            // as a hit.
            dc.PatBlt(hit.left, hit.top, hit.Width(), hit.Height(), WHITENESS);
            DrawShape(pDisplay, &dc);
            for (int y = hit.top; y < hit.bottom && !bHit; ++y)
                for (int x = hit.left; x < hit.right && !bHit; ++x)
                    bHit = dc.GetPixel(x, y) == 0;
            dc.SelectObject(pOldBrush);
            dc.SelectObject(pOldPen);
            dc.SelectObject(pOldBitmap);
        }
    }
    m_bNoFill = bNoFill;
    return bHit;
}

CEdit* CAnnotationObject::GetEditCtrl() { return NULL; }

BOOL CAnnotationObject::RealizePalette(CDC*, BOOL, UINT*) { return FALSE; }
