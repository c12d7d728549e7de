// GDI objects and device contexts. Each wrapper owns its handle unless it
// is a temporary one from FromHandle, which lives until the next idle pass.
#pragma once

#include "Framework.h"
#include <tchar.h>
#include "AfxNull.h"

class CWnd;

// Ties one GDI handle to one C++ object. The inline Create functions of the derived classes hand
// what GDI returns to Attach, so a null result becomes FALSE and leaves the wrapper's earlier
// object in place, while a good one replaces it. The destructor deletes whatever is still
// attached.
class CGdiObject : public CObject
{
    DECLARE_DYNCREATE(CGdiObject)
public:
    // Null means that nothing is attached. Storing here directly skips Attach, so the handle held
    // before is not deleted.
    HGDIOBJ m_hObject;

    CGdiObject() : m_hObject(nullptr) {}
    ~CGdiObject() override;

    // The test on this lets a null wrapper pointer yield a null handle, which CDC::BitBlt and
    // others rely on for optional arguments.
    operator HGDIOBJ() const { return AfxIsNullObject(this) ? nullptr : m_hObject; }
    HGDIOBJ GetSafeHandle() const { return AfxIsNullObject(this) ? nullptr : m_hObject; }

    // A wrapper of the right class for the handle, owned by the thread's
    // temporary map (never delete it; the handle is not deleted with it).
    static CGdiObject* FromHandle(HGDIOBJ hObject);
    // A wrapper obtained from FromHandle must not be kept across this call. Keep the handle and
    // look it up again.
    static void DeleteTempMap();

    // Takes ownership: from here on the wrapper deletes hObject. A null handle is refused and the
    // current object stays attached.
    BOOL Attach(HGDIOBJ hObject);
    // Gives ownership back to the caller, who must then delete the handle. The wrapper is left
    // empty and can be used again.
    HGDIOBJ Detach();
    // Returns FALSE for an empty wrapper, so a second call does no harm. GDI refuses to delete a
    // pen or brush that is still selected into a context.
    BOOL DeleteObject();

    // Returns the number of bytes stored, or 0 on failure. The typed readers such as GetLogPen and
    // GetBitmap pass on this count, not a BOOL.
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    // The stock handle is attached like any other and goes through DeleteObject later, which
    // Windows permits for stock objects.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
    // Compares handles, not contents: two pens created with equal attributes differ, while two
    // empty wrappers are equal.
    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    BOOL operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }
};

class CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    // A constructor cannot report failure. If GDI creates no pen, m_hObject stays null and
    // GetSafeHandle shows it.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    // The downcast is valid because the temporary wrapper is created as a CPen for both OBJ_PEN
    // and OBJ_EXTPEN handles. hPen must therefore really be a pen. The same reasoning holds for
    // FromHandle in the other derived classes.
    static CPen* FromHandle(HPEN hPen) { return static_cast<CPen*>(CGdiObject::FromHandle(hPen)); }
    operator HPEN() const { return (HPEN)GetSafeHandle(); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) { return GetObject(sizeof(LOGPEN), pLogPen); }
};

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    // Explicit, so that a plain number is not silently turned into a brush where a CBrush is
    // expected.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    // The hatch style comes first and the colour second. Both are integers, so the compiler does
    // not notice if they are swapped.
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
    explicit CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
    static CBrush* FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }
    operator HBRUSH() const { return (HBRUSH)GetSafeHandle(); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // For an index Windows does not know, GetSysColorBrush gives null, so this returns FALSE and
    // the previous brush remains.
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
    int GetLogBrush(LOGBRUSH* pLogBrush) { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
    operator HFONT() const { return (HFONT)GetSafeHandle(); }
    // Success does not mean that the named face exists. GDI picks the closest font when this one
    // is selected, and CDC::GetTextFace then tells which face is in use.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, class CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP hBitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap)); }
    operator HBITMAP() const { return (HBITMAP)GetSafeHandle(); }
    // Rows in lpBits are padded to 16-bit boundaries: 20 pixels at 1 bit each need 3 bytes but
    // take 4. With null lpBits the bitmap is created with undefined contents.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
        { return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits)); }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    int GetBitmap(BITMAP* pBitMap) { return GetObject(sizeof(BITMAP), pBitMap); }
    // dwCount is in bytes, and the result is the number of bytes used, 0 on failure.
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return ::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const { return ::GetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
};

class CPalette : public CGdiObject
{
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE hPalette) { return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette)); }
    operator HPALETTE() const { return (HPALETTE)GetSafeHandle(); }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    // With a null lpEntries GDI copies nothing and returns the number of entries in the palette.
    UINT GetPaletteEntries(UINT nStart, UINT nCount, LPPALETTEENTRY lpEntries) const
        { return ::GetPaletteEntries((HPALETTE)m_hObject, nStart, nCount, lpEntries); }
    // Changes the logical palette only. A context that has it selected shows the new colours after
    // RealizePalette.
    UINT SetPaletteEntries(UINT nStart, UINT nCount, LPPALETTEENTRY lpEntries)
        { return ::SetPaletteEntries((HPALETTE)m_hObject, nStart, nCount, lpEntries); }
    // For a palette GetObject stores just a 16-bit entry count. Since n starts at 0, a failed call
    // reads as an empty palette.
    int GetEntryCount() { WORD n = 0; ::GetObject(m_hObject, sizeof(WORD), &n); return n; }
};

// The Create functions make a new region, while SetRectRgn, CombineRgn, CopyRgn and OffsetRgn
// change the attached one in place. Those need a region to exist first, for instance an empty one
// from CreateRectRgn(0, 0, 0, 0).
class CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* FromHandle(HRGN hRgn) { return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn)); }
    operator HRGN() const { return (HRGN)GetSafeHandle(); }
    // The right and bottom edges lie outside the region: after CreateRectRgn(0, 0, 10, 10),
    // PtInRegion(9, 9) is TRUE and PtInRegion(10, 10) is FALSE.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreatePolygonRgn(LPPOINT lpPoints, int nCount, int nMode) { return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode)); }
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { ::SetRectRgn((HRGN)m_hObject, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // The result goes into this region, which may also be one of the sources. The return value is
    // the kind of region (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR, so an empty result is
    // not a failure.
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode)
        { return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(), (HRGN)pRgn2->GetSafeHandle(), nCombineMode); }
    // RGN_COPY reads only the first source, hence the null second one. The shape is copied and
    // each wrapper keeps its own handle.
    int CopyRgn(CRgn* pRgnSrc) { return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgnSrc->GetSafeHandle(), nullptr, RGN_COPY); }
    BOOL EqualRgn(CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->GetSafeHandle()); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
    int OffsetRgn(POINT point) { return ::OffsetRgn((HRGN)m_hObject, point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
};

// A device context: output goes to m_hDC, queries go to m_hAttribDC (the
// two differ only for print preview style set-ups).
class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)
public:
    // Drawing, clipping and the print job calls use this handle. It is null while no context is
    // attached.
    HDC m_hDC;
    // Replaced and cleared separately from m_hDC. While it is null, the inline queries such as
    // GetMapMode and GetDeviceCaps have no context to ask and fail.
    HDC m_hAttribDC;
    BOOL m_bPrinting;

    CDC();
    ~CDC() override;

    operator HDC() const { return AfxIsNullObject(this) ? nullptr : m_hDC; }
    HDC GetSafeHdc() const { return AfxIsNullObject(this) ? nullptr : m_hDC; }
    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();

    BOOL Attach(HDC hDC);
    virtual HDC Detach();
    // Only stores the handle, as SetOutputDC does. The handle held before is neither deleted nor
    // released, so its owner must still have it.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    // Forgets the handle without freeing it, like ReleaseOutputDC. The context itself lives on.
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }
    BOOL DeleteDC();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL IsPrinting() const { return m_bPrinting; }
    CWnd* GetWindow() const;

    virtual int SaveDC();
    virtual BOOL RestoreDC(int nSavedDC);

    // Selection: each returns the object that was selected before.
    CPen* SelectObject(CPen* pPen) { return static_cast<CPen*>(SelectGdiObject(pPen)); }
    // Keep the returned brush and select it back before pBrush is destroyed, since GDI does not
    // delete a brush that is in use. The downcast holds because a brush can only replace a brush.
    CBrush* SelectObject(CBrush* pBrush) { return static_cast<CBrush*>(SelectGdiObject(pBrush)); }
    virtual CFont* SelectObject(CFont* pFont) { return static_cast<CFont*>(SelectGdiObject(pFont)); }
    // GDI accepts a bitmap only in a memory context, and in just one context at a time.
    CBitmap* SelectObject(CBitmap* pBitmap) { return static_cast<CBitmap*>(SelectGdiObject(pBitmap)); }
    // Returns the kind of region instead of a previous object. GDI clips with a copy, so pRgn may
    // be changed or deleted straight afterwards.
    int SelectObject(CRgn* pRgn) { return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle()); }
    CGdiObject* SelectObject(CGdiObject* pObject) { return SelectGdiObject(pObject); }
    HGDIOBJ SelectObject(HGDIOBJ hObject);
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Maps the selected palette to the system's, so SelectPalette has to come first. Returns how
    // many entries were mapped, or GDI_ERROR.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    virtual int SelectClipRgn(CRgn* pRgn);
    // The region is in device units, whatever the mapping mode. A null pRgn becomes a null handle,
    // which together with RGN_COPY removes the clipping region.
    int SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), nMode); }
    // The result is a temporary wrapper that does not own the object. nObjectType is an OBJ_
    // constant such as OBJ_FONT.
    CGdiObject* GetCurrentObject(UINT nObjectType) const { return CGdiObject::FromHandle(::GetCurrentObject(m_hDC, nObjectType)); }

    // Attributes, set on both contexts.
    int SetROP2(int nDrawMode);
    // The getters ask the attribute context alone and depend on the setters to keep both contexts
    // alike.
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int SetBkMode(int nBkMode);
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    virtual COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    virtual COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    int SetTextJustification(int nBreakExtra, int nBreakCount);
    int SetStretchBltMode(int nStretchMode);
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    int SetPolyFillMode(int nPolyFillMode);
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    // Mapping.
    virtual int SetMapMode(int nMapMode);
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    virtual CPoint SetWindowOrg(int x, int y);
    // Forwards to the virtual two-number form, so a derived class overrides that one and both
    // forms follow. An override also hides this overload unless the derived class brings it back
    // with a using declaration.
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight);
    virtual CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    virtual CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // A RECT has the layout of two POINTs, its top left and bottom right corners, hence the count
    // of 2. Where the logical y axis points up, as in MM_LOMETRIC, top comes out greater than
    // bottom, so normalize before testing the rectangle.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }
    void LPtoDP(LPSIZE lpSize) const;

    // Clipping.
    virtual int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    virtual int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // Asks the output context, unlike the attribute getters, because clipping acts on the output.
    // The box is in logical units, and the result is the kind of region.
    virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    virtual BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    virtual BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

    // Drawing.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    // Outlined with the selected pen and filled with the selected brush. The right and bottom
    // edges are excluded: with a one-pixel pen in MM_TEXT, (0, 0, 10, 10) covers pixels 0 to 9.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third
    // point.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT r, POINT point) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, point.x, point.y); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    // Closes the figure from the last point to the first and fills it by the polygon fill mode.
    // Polyline does neither.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    // A null pSrcDC passes a null source, which suits raster operations that read none, such as
    // BLACKNESS.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
        { return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop); }
    // Width or height of opposite sign in source and destination mirrors the image.
    // SetStretchBltMode decides how dropped pixels are merged when shrinking.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwRop)
        { return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop); }
    // The brush is used directly and need not be selected. The right and bottom edges are not
    // filled.
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    // Inverting the same rectangle twice restores the picture.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Drawn by XOR, so a second call with the same rectangle erases it. Anything painted there in
    // between spoils the erasing.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    // Returns the colour really set, which may be only the nearest the device has, or -1 on
    // failure, for instance outside the clipping region.
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    // Fills with the selected brush outwards from the point until it meets crColor, which is the
    // boundary colour and not the fill.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }
    // Goes through the virtual overload, so a derived context sees CString output too. The length
    // counts characters, not bytes.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, (LPCTSTR)str, str.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
        { return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths); }
    // An nCount of -1 takes a null-terminated string. With DT_CALCRECT nothing is drawn and lpRect
    // is resized to fit the text, so it must be writable.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
        { return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat); }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent((LPCTSTR)str, str.GetLength()); }
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hAttribDC, lpMetrics); }
    // Measures the font on the output context, which can differ from the GetTextMetrics result
    // when the two contexts are different devices.
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }
    int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFace(m_hAttribDC, nCount, lpszFacename); }

    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

    // Printing.
    int StartDoc(LPDOCINFO lpDocInfo) { return ::StartDoc(m_hDC, lpDocInfo); }
    int StartDoc(LPCTSTR lpszDocName);
    // Pages lie between StartDoc and EndDoc, each in its own StartPage and EndPage pair. These
    // calls return a value above zero on success, so do not test them as BOOL.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // Install the callback before StartDoc. GDI calls it during the job, and a FALSE from it
    // cancels printing.
    int SetAbortProc(BOOL (CALLBACK* lpfn)(HDC, int)) { return ::SetAbortProc(m_hDC, (ABORTPROC)lpfn); }
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
        { return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData); }

private:
    CGdiObject* SelectGdiObject(CGdiObject* pObject);
    // A copy would hold the same handles, leaving two wrappers that each believe they own the
    // context.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
};

// The client area's context for the life of the object.
class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
protected:
    // Kept because ReleaseDC needs the window as well as the context.
    HWND m_hWnd;
};

// The whole window's context, non-client area included.
class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;
protected:
    HWND m_hWnd;
};

// BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC
{
    // Meant for WM_PAINT handlers only: BeginPaint also validates the update region, without which
    // Windows keeps sending WM_PAINT.
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // Filled by BeginPaint and needed again by EndPaint. Handlers can read rcPaint to redraw just
    // the damaged part.
    PAINTSTRUCT m_ps;
protected:
    HWND m_hWnd;
};
