/*
 * Holds the state and geometry of a picture annotation: its storage, copying, first placement, and
 * the calculations its drawing relies on. The box is kept as two points in document coordinates,
 * while the DIB is turned to the rotation of the display, so widths and heights swap between the
 * two on odd rotations. The creation methods fill the shared DIB first and then call
 * SetInitialRect, which needs its size. PlacePicture and the two table functions work on their
 * arguments alone and leave the object's state untouched.
 */
#include "BitmapObject.h"

#include "Archive.h"
#include "PageDisplay.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(CBitmapObject, CRectangleObject, 0)

CBitmapObject::CBitmapObject()
    : m_pDisplay(NULL), m_nSizeMode(sizeDefault), m_bTransparent(TRUE), m_crTransparent(0x00FFFFFF)
{
}

CBitmapObject::~CBitmapObject() = default;

void CBitmapObject::Serialize(CArchive& ar)
{
    // Base data, version, the three settings and the DIB follow in this order in both directions;
    // a change on one side must be made on the other.
    CRectangleObject::Serialize(ar);
    SerializeVersion(ar, 0, 0);
    if (ar.IsStoring()) {
        ar << WORD(m_nSizeMode) << WORD(m_bTransparent ? 1 : 0) << DWORD(m_crTransparent);
        m_dib.Serialize(ar);
        return;
    }
    WORD mode, transparent;
    DWORD color;
    ar >> mode >> transparent >> color;
    m_nSizeMode = mode;
    m_bTransparent = transparent;
    m_crTransparent = color;
    m_dib.Serialize(ar);
}

CAnnotationObject* CBitmapObject::Clone()
{
    // The cast relies on the base Clone returning an object of this class; the fields added here
    // are then copied one by one.
    CBitmapObject* pClone = static_cast<CBitmapObject*>(CRectangleObject::Clone());
    pClone->m_nSizeMode = m_nSizeMode;
    pClone->m_bTransparent = m_bTransparent;
    pClone->m_crTransparent = m_crTransparent;
    pClone->SetDib(m_dib.Get());
    return pClone;
}

// m_pDisplay is the display of the latest Draw and is NULL until the object has been drawn, so
// these three may pass NULL on.
void CBitmapObject::SetLineWidth(int width) { SetLineWidthKeepingArea(width, m_pDisplay); }
void CBitmapObject::SetNoLine(BOOL bNoLine) { SetNoLineKeepingArea(bNoLine, m_pDisplay); }
void CBitmapObject::AdjustForLineWidth(int delta) { MoveCornerForOutline(delta, m_pDisplay); }

BOOL CBitmapObject::GetTransparent(BOOL* pTransparent)
{
    *pTransparent = m_bTransparent;
    return TRUE;
}

BOOL CBitmapObject::SetTransparent(BOOL bTransparent)
{
    m_bTransparent = bTransparent;
    return TRUE;
}

BOOL CBitmapObject::GetTransparentColor(COLORREF* pColor)
{
    *pColor = m_crTransparent;
    return TRUE;
}

BOOL CBitmapObject::SetTransparentColor(COLORREF cr)
{
    m_crTransparent = cr;
    return TRUE;
}

BOOL CBitmapObject::GetSizeMode(int* pMode)
{
    *pMode = m_nSizeMode;
    return TRUE;
}

BOOL CBitmapObject::SetSizeMode(int mode)
{
    m_nSizeMode = mode;
    return TRUE;
}

BOOL CBitmapObject::HasBitmap() { return TRUE; }

void CBitmapObject::Rotate(CPageDisplay* pDisplay, int previousRotation)
{
    CRectangleObject::Rotate(pDisplay, previousRotation);
    // The picture takes the display's absolute rotation, not the difference from previousRotation.
    m_dib.SetRotation(pDisplay->GetRotation());
}

void CBitmapObject::CreateFromFile(LPCTSTR lpszPath, CPageDisplay* pDisplay, int x, int y)
{
    m_dib.Create([&](CDib& dib) { dib.LoadFile(lpszPath); });
    SetInitialRect(pDisplay, x, y);
}

void CBitmapObject::CreateFromHandle(HGLOBAL hDib, CPageDisplay* pDisplay, int x, int y)
{
    m_dib.Create([&](CDib& dib) { dib.CreateFromHandle(hDib); });
    SetInitialRect(pDisplay, x, y);
}

// Adds the two corner points of the box so that the picture appears at natural size with (x, y) as
// its top left corner on the display. Without a picture no points are added, and Draw then stops
// before the picture.
void CBitmapObject::SetInitialRect(CPageDisplay* pDisplay, int x, int y)
{
    CDib* pDib = m_dib.Get();
    if (pDib == NULL)
        return;
    int r = pDisplay->GetRotation();
    pDib->SetRotation(r);
    // Both corners belong to the box, hence the minus one: a picture 100 wide spans x to x + 99.
    // The height of a DIB may be negative, so its absolute value counts.
    int w = std::abs(int(pDib->GetWidth())) - 1, h = std::abs(int(pDib->GetHeight())) - 1;
    if (!m_bNoLine) {
        w += 2 * m_sizePen.cx;
        h += 2 * m_sizePen.cy;
    }
    // The corner at the top left of the display is a different document corner for each rotation.
    // With rotation 1, w 99, h 49 and the point (200, 300), y becomes 201 and the box runs from
    // (200, 201) to (249, 300).
    switch (r) {
    case 2: x -= w; y -= h; break;
    case 3: x -= h; break;
    case 1: y -= w; break;
    default: break;
    }
    AddPoint(CPoint(x, y));
    AddPoint((r & 1) ? CPoint(x + h, y + w) : CPoint(x + w, y + h));
}

void CBitmapObject::InitFromView(CDisplayView* pView)
{
    SetLineWidth(pView->GetDefaultLineWidth());
    SetLineColor(pView->GetDefaultLineColor());
    // Pictures start without outline and fill whatever the view's defaults are; width and colours
    // are still set, ready for when either is switched on.
    m_bNoLine = TRUE;
    m_bNoFill = TRUE;
    SetFillColor(pView->GetDefaultFillColor());
    m_nSizeMode = pView->GetDefaultSizeMode();
    m_bTransparent = pView->GetDefaultTransparent();
    m_crTransparent = pView->GetDefaultTransparentColor();
    SetRotation(pView->GetCurrentRotation());
}

// A size mode other than the two handled here leaves `dest` and the whole source as they are,
// which stretches the picture over the box. The members right and bottom of `source` hold a width
// and a height, not edges.
void CBitmapObject::PlacePicture(int sizeMode, int rotation, const CZoomRatio& zoom, CSize picture, CPoint p0,
                                 CPoint p1, CSize border, CRect& dest, CRect& source)
{
    int w = picture.cx, h = picture.cy;
    source = CRect(0, 0, w, h);
    if (sizeMode == sizeDefault) {
        // The plus one undoes the inclusive corners of SetInitialRect, and a border wider than the
        // box gives 0 instead of a negative size.
        int aw = std::max<int>(p1.x - p0.x + 1 - 2 * border.cx, 0);
        int ah = std::max<int>(p1.y - p0.y + 1 - 2 * border.cy, 0);
        if (rotation & 1)
            std::swap(aw, ah);
        if (aw < source.right)
            source.right = aw;
        // Source rows count from the bottom, so cropping has to raise the start to keep the upper
        // part: height 100 with room for 60 gives top 40 and height 60. The top is computed first
        // because it needs the old height.
        if (ah < source.bottom) {
            source.top = source.bottom - ah;
            source.bottom = ah;
        }
        int dw = ScaleInt(source.right, zoom), dh = ScaleInt(source.bottom, zoom);
        // A box larger than the scaled picture is cut back towards the document's top left corner,
        // which appears at the right for rotations 1 and 2 and at the bottom for 2 and 3.
        if (dest.Width() > dw) {
            if (rotation == 1 || rotation == 2)
                dest.left = dest.right - dw;
            else
                dest.right = dest.left + dw;
        }
        if (dest.Height() > dh) {
            if (rotation == 2 || rotation == 3)
                dest.top = dest.bottom - dh;
            else
                dest.bottom = dest.top + dh;
        }
    } else if (sizeMode == sizeProportional && w > 0 && h > 0 && dest.Height() > 0) {
        // When the box is relatively narrower than the picture, its width decides: a 200 x 100
        // picture in a 100 x 100 box gets height 100 * 100 / 200 = 50.
        if (double(dest.Width()) / dest.Height() <= double(w) / h) {
            int height = MulDiv(dest.Width(), h, w);
            if (rotation == 2 || rotation == 3)
                dest.top = dest.bottom - height;
            else
                dest.bottom = dest.top + height;
        } else {
            int width = MulDiv(dest.Height(), w, h);
            if (rotation == 1 || rotation == 2)
                dest.left = dest.right - width;
            else
                dest.right = dest.left + width;
        }
    }
}

namespace {

// Compared by component because RGBQUAD and COLORREF order their bytes differently. An entry with
// a nonzero reserved byte does not match.
bool SameColor(const RGBQUAD& q, COLORREF cr)
{
    return q.rgbBlue == GetBValue(cr) && q.rgbGreen == GetGValue(cr) && q.rgbRed == GetRValue(cr) &&
           q.rgbReserved == 0;
}

}  // namespace

BOOL CBitmapObject::MakeMaskTable(const RGBQUAD* colors, int count, COLORREF transparent, RGBQUAD* mask)
{
    BOOL bOccurs = FALSE;
    for (int i = 0; i < count; ++i) {
        bool same = SameColor(colors[i], transparent);
        BYTE v = same ? 255 : 0;
        mask[i].rgbBlue = mask[i].rgbGreen = mask[i].rgbRed = v;
        mask[i].rgbReserved = 0;
        bOccurs = bOccurs || same;
    }
    return bOccurs;
}

void CBitmapObject::MakePaintTable(const RGBQUAD* colors, int count, COLORREF transparent, RGBQUAD* table)
{
    for (int i = 0; i < count; ++i) {
        table[i] = colors[i];
        if (SameColor(colors[i], transparent))
            table[i].rgbBlue = table[i].rgbGreen = table[i].rgbRed = 0;
    }
}
