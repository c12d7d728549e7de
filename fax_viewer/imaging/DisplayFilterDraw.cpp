// Copying a band to a device context, and direct drawing. Windows only.
#ifdef _WIN32

#include "DisplayFilter.h"

#include <algorithm>
#include <cstring>

// Copies a painted band to a device context and keeps the target of direct drawing. Draw cuts the
// destination to the clip box, shifts it to band coordinates and passes it to DrawBand, which
// sends the pixels in one call or through a temporary bitmap in chunks. The band must be locked,
// since DrawBand draws nothing while m_pBits is NULL. BeginDirect only borrows the context, which
// must stay valid until EndDirect drops the pointer.
BOOL CDisplayFilter::BeginDirect(CDC* pDC, const CRect& rect)
{
    m_pDirectDC = pDC;
    m_rectDirect = rect;
    return !rect.IsRectEmpty();
}

void CDisplayFilter::EndDirect()
{
    m_pDirectDC = NULL;
}

void CDisplayFilter::Draw(CDC* pDC, const CRect* pDest)
{
    CRect clip;
    pDC->GetClipBox(&clip);
    CRect part;
    if (!part.IntersectRect(pDest, &clip))
        return;
    part.OffsetRect(-pDest->left, -pDest->top);
    DrawBand(pDC, pDest->left, pDest->top, &part);
}

void CDisplayFilter::DrawBand(CDC* pDC, int x, int y, const CRect* pPart)
{
    if (m_pBits == NULL)
        return;
    CRect r(0, 0, m_rectBand.Width(), m_rectBand.Height());
    if (!r.IntersectRect(&r, pPart))
        return;
    CRect onDevice = r;
    onDevice.OffsetRect(x, y);
    if (!pDC->RectVisible(&onDevice))
        return;
    // If the context shrinks the band, this mode combines the eliminated rows with the kept ones
    // by OR instead of dropping them.
    if (m_nBitsPerPixel == 1)
        pDC->SetStretchBltMode(WHITEONBLACK);
    BITMAPINFOHEADER& header = m_bmi.bmiHeader;
    // Printing and its preview take the band in one call: the mapping mode
    // of their context does the scaling.
    if (s_bFastScreenUpdate || pDC->IsPrinting()) {
        ::StretchDIBits(pDC->m_hDC, x + r.left, y + r.top, r.Width(), r.Height(), r.left,
                        header.biHeight - r.bottom, r.Width(), r.Height(), m_pBits,
                        GetBandInfo(), DIB_RGB_COLORS, SRCCOPY);
        return;
    }

    // Slow path: through a device-dependent bitmap, in chunks of rows.
    const int bits = m_nBitsPerPixel;
    // Whole 32-bit units are copied: at 1 bit, columns 70 to 100 give start 8, span 8 and column
    // offset 6.
    int start = (bits * r.left) / 32 * 4;
    int span = (bits * r.right - 1) / 32 * 4 + 4 - start;
    int columnOffset = r.left - start * 8 / bits;   // r.left within the copied bytes
    // The chunks rewrite the shared header, which must describe the whole band again afterwards.
    const BITMAPINFOHEADER saved = header;
    HGLOBAL hCopy = NULL;
    BYTE* copy = NULL;
    int chunkRows = r.Height();
    // A span equal to the stride means whole rows, which can be read from the band without a copy.
    // Otherwise the chunk is halved until memory is found: 5, 3, 2, 1, then give up.
    if (span != m_nStride) {
        for (; chunkRows > 0; chunkRows = chunkRows > 1 ? (chunkRows + 1) / 2 : 0) {
            hCopy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DISCARDABLE, SIZE_T(chunkRows) * SIZE_T(span));
            if (hCopy != NULL && (copy = static_cast<BYTE*>(::GlobalLock(hCopy))) != NULL)
                break;
            if (hCopy != NULL)
                ::GlobalFree(hCopy);
            hCopy = NULL;
        }
        if (copy == NULL)
            return;
        header.biWidth = span * 8 / bits;
    } else {
        columnOffset = r.left;
    }

    // A compatible bitmap of the chunk's size, halving on failure.
    int bitmapRows = std::min(chunkRows, r.Height());
    CBitmap bitmap;
    for (; bitmapRows > 0; bitmapRows = bitmapRows > 1 ? (bitmapRows + 1) / 2 : 0)
        if (bitmap.CreateCompatibleBitmap(pDC, header.biWidth, bitmapRows))
            break;
    CDC memory;
    if (bitmap.GetSafeHandle() != NULL && memory.CreateCompatibleDC(pDC)) {
        int rows = std::min(chunkRows, bitmapRows);
        // Memory rows of r: from the bottom of r upwards.
        int bottomRow = m_rectBand.Height() - r.bottom;
        for (int done = 0; done < r.Height(); done += rows) {
            int n = std::min(rows, r.Height() - done);
            // Rows are stored bottom-up: for part rows 20 to 50 of a 200-row band, the first chunk
            // starts at memory row 150.
            int firstMemoryRow = bottomRow + done;
            const BYTE* source = m_pBits + size_t(firstMemoryRow) * size_t(m_nStride);
            if (copy != NULL) {
                for (int k = 0; k < n; ++k)
                    std::memcpy(copy + size_t(k) * size_t(span),
                                m_pBits + size_t(firstMemoryRow + k) * size_t(m_nStride) + start, size_t(span));
                source = copy;
            }
            header.biHeight = n;
            header.biSizeImage = DWORD(n) * DWORD(copy != NULL ? span : m_nStride);
            ::SetDIBits(pDC->m_hDC, bitmap, 0, UINT(n), source, GetBandInfo(), DIB_RGB_COLORS);
            CBitmap* pOld = memory.SelectObject(&bitmap);
            // Chunks climb the device: with 16 rows each, that part is drawn at rows 34 to 50,
            // then 20 to 34.
            int chunkBottom = r.bottom - done;
            pDC->BitBlt(x + r.left, y + chunkBottom - n, r.Width(), n, &memory, columnOffset,
                        0, SRCCOPY);
            // SetDIBits needs the bitmap out of any context, so it is deselected before the next
            // chunk.
            memory.SelectObject(pOld);
        }
    }
    header = saved;
    if (hCopy != NULL) {
        ::GlobalUnlock(hCopy);
        ::GlobalFree(hCopy);
    }
}

#endif
