// Display filters: the last stage of the page-image pipeline. Written to
// only: each scaled line arrives as a changing-element line and its runs are
// painted into a band, one bottom-up DIB of the whole zoomed and rotated page
// in discardable memory, or, without a band, straight onto a device context.
//
// Every write is clipped to the band: a line whose rows or columns fall
// partly or wholly outside it paints only what lies inside.
#pragma once

#include "DataFilter.h"
#include "Framework.h"
#ifdef _WIN32
#include "Gdi.h"
#endif

#include <vector>

class CDisplayFilter : public CDataFilter
{
    DECLARE_DYNAMIC(CDisplayFilter)
public:
    enum : UINT { kBandFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DISCARDABLE };
    // The largest band allocated; a page and zoom that need more render
    // directly instead.
    enum : DWORD { kMaxBandSize = 256u * 1024u * 1024u };

    CDisplayFilter();
    ~CDisplayFilter() override;

    int GetColorCount() override = 0;
    BOOL WriteLine() override;

    virtual void SetReverse(BOOL bReverse) = 0;
    virtual BOOL AllocBand(const CRect& rect);
    virtual void FreeBand();
    virtual int LockBand();
    virtual int UnlockBand();
    virtual BOOL DrawLineDirect();
    // Hands the band memory to the caller, who owns it from then on.
    HGLOBAL DetachBand();

    static BOOL IsFastScreenUpdate() { return s_bFastScreenUpdate; }
    static void SetFastScreenUpdate(BOOL bFast) { s_bFastScreenUpdate = bFast; }

    // One run of direct drawing: the rectangle on the device (the direct
    // rectangle's top-left added) and its colour-table index.
    struct DirectRun {
        CRect rect;
        int level;
    };
    // The runs the current line paints in direct drawing, in the order
    // they are drawn.
    void GetDirectRuns(std::vector<DirectRun>& runs) const;

#ifdef _WIN32
    virtual void DrawBand(CDC* pDC, int x, int y, const CRect* pPart);
    virtual void Draw(CDC* pDC, const CRect* pDest);
    virtual BOOL BeginDirect(CDC* pDC, const CRect& rect);
    virtual void EndDirect();
#endif
    // Direct drawing without a device: only the rectangle, for clients that
    // collect the runs themselves.
    void SetDirectRect(const CRect& rect) { m_rectDirect = rect; }

    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    BITMAPINFO* GetBandInfo() { return reinterpret_cast<BITMAPINFO*>(&m_bmi); }

public:
    // Read directly by the page display and the recognition line sink.
#ifdef _WIN32
    CDC* m_pDirectDC;   // NULL when not drawing directly
#endif
    CRect m_rectDirect;
    int m_nLockCount;
    HGLOBAL m_hBand;
    BYTE* m_pBits;
    int m_nStride;
    DWORD m_nBandSize;
    CRect m_rectBand;
    BOOL m_bTopDown;
    struct {
        BITMAPINFOHEADER bmiHeader;
        RGBQUAD bmiColors[4];
    } m_bmi;

protected:
    explicit CDisplayFilter(int bitsPerPixel);
    // The rotation of the concrete class, 0 to 3 quarter turns clockwise.
    virtual int GetRotation() const = 0;
    // Paints the current line into the locked band.
    virtual BOOL PaintLine() = 0;
    void SetColorTable(const RGBQUAD* colors, int count);
#ifdef _WIN32
    virtual void PaintDirectRun(const DirectRun& run) = 0;
#endif
    // The half-turn-or-none case shared by both kinds: the line's pixels
    // into its first band row inside the band, then copies below it.
    void PaintRowsOfLine(bool fromBottom);
    virtual void PaintRowRuns(BYTE* row, int extent, bool mirrored) const = 0;
    // Copies memory row `from` over rows first .. last - 1.
    void CopyRow(int from, int first, int last) const;
    BYTE* Row(int memoryRow) const { return m_pBits + size_t(memoryRow) * size_t(m_nStride); }
    BOOL HasDirectTarget() const;

    int m_nBitsPerPixel;
    static BOOL s_bFastScreenUpdate;
};
