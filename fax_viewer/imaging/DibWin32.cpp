// The GDI side of CDib: logical palettes and device-dependent bitmaps.
#ifdef _WIN32

#include "Dib.h"

#include <vector>

// Builds GDI palettes from the colours GetPaletteColors collects and converts a device-dependent
// bitmap into a packed block. CreatePalette is the shared step: it fills a caller's palette or the
// owned one. GetPalette calls it only while no handle exists, RecreatePalette after dropping the
// old handle, and CreateFromBitmap last, once TakeBlock has received the new block.
BOOL CDib::CreatePalette(CPalette* pTarget)
{
    if (m_pDib == NULL)
        return FALSE;
    CDWordArray colors;
    GetPaletteColors(colors);
    // Without colours a stale owned palette is dropped, while a caller's palette keeps what it
    // holds.
    if (colors.GetSize() == 0) {
        if (pTarget == NULL)
            FreePalette();
        return FALSE;
    }
    int n = int(colors.GetSize());
    std::vector<BYTE> block(sizeof(LOGPALETTE) + size_t(n) * sizeof(PALETTEENTRY), 0);
    LOGPALETTE* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = WORD(n);
    for (int i = 0; i < n; ++i) {
        COLORREF c = colors[i];
        log->palPalEntry[i].peRed = GetRValue(c);
        log->palPalEntry[i].peGreen = GetGValue(c);
        log->palPalEntry[i].peBlue = GetBValue(c);
        log->palPalEntry[i].peFlags = 0;
    }
    if (pTarget != NULL) {
        // The target's earlier palette goes; on failure it holds none.
        pTarget->DeleteObject();
        return pTarget->CreatePalette(log);
    }
    // The old handle goes first: an MFC object must hold none when it creates a new one.
    FreePalette();
    return m_palette.CreatePalette(log);
}

CPalette* CDib::GetPalette()
{
    // A DIB without colours leaves the handle NULL, so the next call tries again.
    if (m_palette.GetSafeHandle() == NULL)
        CreatePalette(NULL);
    return m_palette.GetSafeHandle() != NULL ? &m_palette : NULL;
}

void CDib::RecreatePalette()
{
    FreePalette();
    CreatePalette(NULL);
}

// Converts a device-dependent bitmap through GetDIBits; the temporary
// screen DC and the palette selection are undone on every path.
void CDib::CreateFromBitmap(CBitmap* pBitmap, CDC* pDC, CPalette* pPalette)
{
    Free();
    BITMAP bm;
    if (pBitmap->GetSafeHandle() == NULL || pBitmap->GetBitmap(&bm) == 0)
        AfxThrowResourceException();
    CDC screen;
    if (pDC == NULL) {
        screen.Attach(::GetDC(NULL));
        pDC = &screen;
    }
    // With a stock palette standing in for NULL, the select and restore steps need no special
    // case.
    if (pPalette == NULL)
        pPalette = CPalette::FromHandle(HPALETTE(::GetStockObject(DEFAULT_PALETTE)));
    CPalette* pOldPalette = pDC->SelectPalette(pPalette, FALSE);
    pDC->RealizePalette();
    auto restore = [&] {
        pDC->SelectPalette(pOldPalette, TRUE);
        pDC->RealizePalette();
        if (pDC == &screen)
            ::ReleaseDC(NULL, screen.Detach());
    };
    BITMAPINFOHEADER* block = NULL;
    try {
        int bits = bm.bmPlanes * bm.bmBitsPixel;
        // Planes times bits is rounded up to a depth a DIB can have: 4 planes of 1 bit give 4,
        // while 16 and 32 bits both become 24.
        bits = bits < 2 ? 1 : bits < 5 ? 4 : bits < 9 ? 8 : 24;
        std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
        BITMAPINFOHEADER* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        h->biSize = sizeof(BITMAPINFOHEADER);
        h->biWidth = bm.bmWidth;
        h->biHeight = bm.bmHeight;
        h->biPlanes = 1;
        h->biBitCount = WORD(bits);
        ::GetDIBits(pDC->GetSafeHdc(), *pBitmap, 0, UINT(bm.bmHeight), NULL, reinterpret_cast<BITMAPINFO*>(h),
                    DIB_RGB_COLORS);
        // GetDIBits may leave the size at 0. Rows are padded to 32 bits: 100 pixels of 1 bit give
        // 128 bits, or 16 bytes a row.
        if (h->biSizeImage == 0)
            h->biSizeImage = DWORD(((bits * bm.bmWidth + 31) & ~31) / 8 * bm.bmHeight);
        DWORD table = GetPaletteSize(h);
        DWORD size = h->biSize + table + h->biSizeImage;
        block = AllocBlock(size);
        if (block == NULL)
            AfxThrowMemoryException();
        memcpy(block, h, h->biSize + table);
        // The second GetDIBits call writes the rows here and the colour table into the block's own
        // header area.
        BYTE* pixels = reinterpret_cast<BYTE*>(block) + block->biSize + table;
        if (::GetDIBits(pDC->GetSafeHdc(), *pBitmap, 0, UINT(bm.bmHeight), pixels,
                        reinterpret_cast<BITMAPINFO*>(block), DIB_RGB_COLORS) == 0)
            AfxThrowResourceException();
        restore();
        TakeBlock(block, size);
    } catch (CException*) {
        FreeBlock(block);
        restore();
        throw;
    }
    CreatePalette(NULL);
}

#endif
