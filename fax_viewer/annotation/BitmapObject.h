// A picture annotation: a packed DIB drawn into its box at natural size
// (cropped), proportionally or stretched, optionally with one colour of its
// colour table transparent. The DIB is shared by reference count between
// clones and between holders read back from one stored record.
#pragma once

#include "RectangleObject.h"
#include "SharedDib.h"

class CBitmapObject : public CRectangleObject
{
    DECLARE_SERIAL(CBitmapObject)
public:
    enum SizeMode { sizeDefault = 0, sizeProportional = 1, sizeToFit = 2 };

    CBitmapObject();
    ~CBitmapObject() override;

    void Serialize(CArchive& ar) override;
    CAnnotationObject* Clone() override;
    void SetNoLine(BOOL bNoLine) override;
    void SetLineWidth(int width) override;
    BOOL GetTransparent(BOOL* pTransparent) override;
    BOOL SetTransparent(BOOL bTransparent) override;
    BOOL GetTransparentColor(COLORREF* pColor) override;
    BOOL SetTransparentColor(COLORREF cr) override;
    BOOL GetSizeMode(int* pMode) override;
    BOOL SetSizeMode(int mode) override;
    BOOL HasBitmap() override;
    void Rotate(CPageDisplay* pDisplay, int previousRotation) override;
#ifdef _WIN32
    void Draw(CPageDisplay* pDisplay, CDC* pDC) override;
    BOOL HitTest(CPageDisplay* pDisplay, const CPoint& client) override;
    BOOL RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged) override;
#endif

    // Each makes the picture and places the box at (x, y) on the display;
    // a failure leaves the object without a picture and is thrown on.
    void CreateFromFile(LPCTSTR lpszPath, CPageDisplay* pDisplay, int x, int y);
    void CreateFromHandle(HGLOBAL hDib, CPageDisplay* pDisplay, int x, int y);
#ifdef _WIN32
    void CreateFromBitmap(CBitmap* pBitmap, CDC* pDC, CPalette* pPalette, CPageDisplay* pDisplay, int x, int y);
#endif
    void SetInitialRect(CPageDisplay* pDisplay, int x, int y);
    void InitFromView(CDisplayView* pView);
    void AdjustForLineWidth(int delta);
    CDib* GetDib() const { return m_dib.Get(); }
    // Takes a reference to `pDib` and lets go of the present one.
    void SetDib(CDib* pDib) { m_dib.Set(pDib); }

    // Where the picture goes: `dest` (the box inside the outline, on entry)
    // is cut to what the mode draws, `source` is the part of the turned
    // picture drawn (x, y from the bottom row, width, height).
    static void PlacePicture(int sizeMode, int rotation, const CZoomRatio& zoom, CSize picture, CPoint p0,
                             CPoint p1, CSize border, CRect& dest, CRect& source);
    // The colour table of the transparency mask: entries equal to the
    // transparent colour white, the others black; TRUE when any is equal.
    static BOOL MakeMaskTable(const RGBQUAD* colors, int count, COLORREF transparent, RGBQUAD* mask);
    // The colour table ORed in after the mask: the transparent entries black.
    static void MakePaintTable(const RGBQUAD* colors, int count, COLORREF transparent, RGBQUAD* table);

protected:
    CPageDisplay* m_pDisplay;
    int m_nSizeMode;
    BOOL m_bTransparent;
    COLORREF m_crTransparent;
    CSharedDib m_dib;
};
