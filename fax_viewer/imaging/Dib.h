// A packed device-independent bitmap (header, colour table, pixel rows in
// one locked global memory block) for the bitmap and highlight annotations.
// Holders share it through a reference count; it keeps the quarter-turn
// orientation of its rows, turns them on request and stores itself in an
// archive.
//
// Every DIB that comes from outside (a file, an archive, a clipboard
// handle) is checked against the bytes that hold it before anything reads
// it: info header of 40 bytes or more (core headers are converted), 1, 4, 8,
// 16, 24 or 32 bits, no compression (16 and 32 bits may carry colour masks,
// as the clipboard's do), width above 0, height not 0, header, masks,
// colour table and rows inside the block. Sizes are bounded by the bytes
// that are really there, nothing else; only Rotate refuses 16 and 32 bits.
#pragma once

#include "Framework.h"
#ifdef _WIN32
#include "Gdi.h"
#endif

class CDib : public CObject
{
    DECLARE_SERIAL(CDib)
public:
    enum : DWORD { kArchivePiece = 32768 };

    CDib();
    ~CDib() override;

    CDib* AddRef() { ++m_nRefCount; return this; }
    void Release() { --m_nRefCount; }
    int GetRefCount() const { return m_nRefCount; }

    // Geometry of `dib`, or of the own DIB when NULL; 0 when there is none.
    DWORD GetHeaderSize(const BITMAPINFOHEADER* dib = NULL) const;
    LONG GetWidth(const BITMAPINFOHEADER* dib = NULL) const;
    LONG GetHeight(const BITMAPINFOHEADER* dib = NULL) const;
    WORD GetBitCount() const;
    DWORD GetBytesPerLine(const BITMAPINFOHEADER* dib = NULL, BOOL bAligned = TRUE) const;
    DWORD GetImageSize(const BITMAPINFOHEADER* dib = NULL) const;
    WORD GetNumColors(const BITMAPINFOHEADER* dib = NULL) const;
    DWORD GetPaletteSize(const BITMAPINFOHEADER* dib = NULL) const;
    BYTE* GetBits() const;
    BITMAPINFO* GetBitmapInfo() const { return reinterpret_cast<BITMAPINFO*>(m_pDib); }
    BITMAPINFOHEADER* GetDIB() const { return m_pDib; }
    DWORD GetPackedSize() const { return m_dwSize; }
    int GetRotation() const { return m_nRotation; }
    // Writes width, height and image size; moves no bytes.
    void SetSize(LONG width, LONG height);

    // Each frees the present DIB first, throws on failure and then leaves
    // the DIB empty.
    void LoadFile(LPCTSTR lpszPath);
    void CreateFromHandle(HGLOBAL hDib);

    // Colours of the logical palette: the table's entries, then black and
    // white when the table has none of them. Empty without a table.
    void GetPaletteColors(CDWordArray& colors) const;
#ifdef _WIN32
    // A logical palette of those colours, into `pTarget`, or into the
    // owned palette when NULL.
    BOOL CreatePalette(CPalette* pTarget = NULL);
    // The owned palette, built on first use; NULL when there is none.
    CPalette* GetPalette();
    void RecreatePalette();
    void CreateFromBitmap(CBitmap* pBitmap, CDC* pDC = NULL, CPalette* pPalette = NULL);
#endif

    // Turns the rows to `rotation` quarter turns; on failure nothing changes.
    BOOL Rotate(int rotation);
    void SetRotation(int rotation) { m_nRotation = rotation & 3; }

    void Serialize(CArchive& ar) override;

    // TRUE when `size` bytes at `dib` hold a whole DIB this class can use.
    static BOOL IsValidPackedDib(const void* dib, DWORD size);

protected:
    void Free();
    void FreePalette();
    void TakeBlock(BITMAPINFOHEADER* dib, DWORD size);
    static BITMAPINFOHEADER* AllocBlock(DWORD size);
    static void FreeBlock(BITMAPINFOHEADER* dib);
    static DWORD ColorCount(const BITMAPINFOHEADER* dib);

    int m_nRefCount;
    int m_nRotation;
    DWORD m_dwSize;
    BITMAPINFOHEADER* m_pDib;
#ifdef _WIN32
    CPalette m_palette;
#endif
};
