// A highlighter mark: a one-colour bitmap stretched over the box and
// combined with the page, so that either the white (reverse FALSE) or the
// black (reverse TRUE) of the page takes the highlight colour. Its colour
// is also entry 0 of the bitmap's colour table; holders that share one
// bitmap and differ in colour get their own copy first.
#pragma once

#include "RectangleObject.h"
#include "SharedDib.h"

class CHighlightObject : public CRectangleObject
{
    DECLARE_SERIAL(CHighlightObject)
public:
    CHighlightObject();
    ~CHighlightObject() override;

    void Serialize(CArchive& ar) override;
    CAnnotationObject* Clone() override;
    BOOL GetReverse(BOOL* pReverse) override;
    BOOL SetReverse(BOOL bReverse) override;
    BOOL GetHighlightColor(COLORREF* pColor) override;
    BOOL SetHighlightColor(COLORREF cr) override;
    BOOL HasBitmap() override;
    void Rotate(CPageDisplay* pDisplay, int previousRotation) override;
#ifdef _WIN32
    void Draw(CPageDisplay* pDisplay, CDC* pDC) override;
    BOOL HitTest(CPageDisplay* pDisplay, const CPoint& client) override;
    BOOL RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged) override;
    // Makes the 4 x 1 monochrome bitmap and applies the colour.
    void CreateDib();
#endif
    void InitFromView(CDisplayView* pView);
    // Takes a reference to `pDib` (tests and the paste build them).
    void SetDib(CDib* pDib) { m_dib.Set(pDib); }
    CDib* GetDib() const { return m_dib.Get(); }

    // A DIB of the same bytes, not shared with anyone.
    static CDib* CopyDib(const CDib* pDib);

protected:
    BOOL EntryZeroIs(COLORREF cr) const;

    CPageDisplay* m_pDisplay;
    COLORREF m_crHighlight;
    BOOL m_bReverse;
    CSharedDib m_dib;
    DWORD m_dwBits;
};
