/*
 * Holds one bitmap as a packed DIB (header, colour masks if present, colour table, rows) in a
 * single locked global memory block that the object owns. LoadFile, CreateFromHandle and Serialize
 * bring bytes in; each has IsValidPackedDib check them before TakeBlock installs the block, and
 * the geometry methods rely on that check. m_dwSize counts the bytes of the packed DIB and is what
 * Serialize stores. Rotate replaces the block by a turned copy and keeps the absolute rotation in
 * m_nRotation.
 */
#include "Dib.h"

#include "ByteReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {

const DWORD kFileHeaderSize = 14;
const DWORD kCoreHeaderSize = 12;
const DWORD kInfoHeaderSize = 40;
// Keeps the bits of a row, at up to 32 bits per pixel, within a positive 32-bit number: 67108863 *
// 32 = 2147483616.
const LONG kMaxWidth = 0x7FFFFFFF / 32;

bool IsHeldBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The depths Rotate can turn. GetPixel and PutPixel treat whatever is not 1, 4 or 8 as 24 bits, so
// 16 and 32 have to be kept out here.
bool IsTurnedBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

#ifndef BI_BITFIELDS
#define BI_BITFIELDS 3L
#endif

// Uncompressed rows: plain, or 16 and 32 bits with colour masks (what the
// clipboard gives for a screen capture).
bool IsHeldCompression(const BITMAPINFOHEADER& h)
{
    return h.biCompression == BI_RGB ||
           (h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32));
}

// The three colour masks behind a 40-byte header; longer headers hold them.
DWORD MaskBytes(const BITMAPINFOHEADER& h)
{
    // A header of 52 bytes or more has the masks inside biSize; counting them again would shift
    // the colour table and the rows.
    return h.biCompression == BI_BITFIELDS && h.biSize < 52 ? 12 : 0;
}

// Bytes of one row of `width` pixels, padded to 32 bits, in 64 bits.
uint64_t AlignedStride(int bits, int64_t width)
{
    // Ten pixels of 1 bit give (10 + 31) / 32 = 1 unit of 4 bytes; ten of 24 bits give 271 / 32 =
    // 8 units, 32 bytes.
    return (uint64_t(bits) * uint64_t(width) + 31) / 32 * 4;
}

int64_t Magnitude(LONG v)
{
    // Widened before negating, since -2147483648 has no positive 32-bit counterpart.
    return v < 0 ? -int64_t(v) : int64_t(v);
}

[[noreturn]] void BadDib()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// The pixel value at column x of a row (a palette index, or a 24-bit
// colour as its three bytes).
DWORD GetPixel(const BYTE* row, int bits, int x)
{
    switch (bits) {
    // The leftmost pixel is the highest bit: column 10 is in byte 1, shifted right by 7 - 2 = 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
    case 8: return row[x];
    default: {
        const BYTE* p = row + 3 * x;
        return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
    }
    }
}

// At 1 and 4 bits the value is ORed in, so the target must start as zeros and each pixel be
// written once; AllocBlock provides the zeroed memory.
void PutPixel(BYTE* row, int bits, int x, DWORD value)
{
    switch (bits) {
    case 1: row[x >> 3] |= BYTE(value << (7 - (x & 7))); break;
    case 4: row[x >> 1] |= BYTE(value << ((x & 1) ? 0 : 4)); break;
    case 8: row[x] = BYTE(value); break;
    default: {
        BYTE* p = row + 3 * x;
        p[0] = BYTE(value);
        p[1] = BYTE(value >> 8);
        p[2] = BYTE(value >> 16);
    }
    }
}

// Entries of the colour table: biClrUsed when given, else every value of
// up to 8 bits; the shift is never wider than 8.
DWORD TableColors(const BITMAPINFOHEADER& h)
{
    // With 4 bits and biClrUsed 0 the table has 16 entries. Above 8 bits there is a table only
    // when biClrUsed gives a count.
    if (h.biSize >= 36 && h.biClrUsed != 0)
        return h.biClrUsed;
    return h.biBitCount >= 1 && h.biBitCount <= 8 ? DWORD(1) << h.biBitCount : 0;
}

}  // namespace

CDib::CDib()
    : m_nRefCount(0), m_nRotation(0), m_dwSize(0), m_pDib(NULL)
{
}

CDib::~CDib()
{
    Free();
}

// ---- memory -------------------------------------------------------------

BITMAPINFOHEADER* CDib::AllocBlock(DWORD size)
{
    // The block stays locked for as long as it is owned: callers work with the pointer, and
    // FreeBlock finds the handle from it. NULL means that no memory was available.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (h == NULL)
        return NULL;
    void* p = ::GlobalLock(h);
    if (p == NULL)
        ::GlobalFree(h);
    return static_cast<BITMAPINFOHEADER*>(p);
}

void CDib::FreeBlock(BITMAPINFOHEADER* dib)
{
    if (dib == NULL)
        return;
    HGLOBAL h = ::GlobalHandle(dib);
    ::GlobalUnlock(h);
    ::GlobalFree(h);
}

// Takes ownership of dib, which must not be NULL and must have passed IsValidPackedDib; the block
// held before is freed.
void CDib::TakeBlock(BITMAPINFOHEADER* dib, DWORD size)
{
    FreeBlock(m_pDib);
    m_pDib = dib;
    m_dwSize = size;
    // The image size of a checked DIB is made exact, so that every later
    // computation of the rows agrees with the block.
    m_pDib->biSizeImage = DWORD(AlignedStride(m_pDib->biBitCount, m_pDib->biWidth) *
                                uint64_t(Magnitude(m_pDib->biHeight)));
}

void CDib::Free()
{
    FreePalette();
    FreeBlock(m_pDib);
    m_pDib = NULL;
    m_dwSize = 0;
}

void CDib::FreePalette()
{
#ifdef _WIN32
    m_palette.DeleteObject();
#endif
}

// ---- geometry -----------------------------------------------------------

DWORD CDib::ColorCount(const BITMAPINFOHEADER* dib)
{
    return TableColors(*dib);
}

DWORD CDib::GetHeaderSize(const BITMAPINFOHEADER* dib) const
{
    dib = dib != NULL ? dib : m_pDib;
    return dib != NULL ? dib->biSize : 0;
}

LONG CDib::GetWidth(const BITMAPINFOHEADER* dib) const
{
    dib = dib != NULL ? dib : m_pDib;
    return dib != NULL ? dib->biWidth : 0;
}

LONG CDib::GetHeight(const BITMAPINFOHEADER* dib) const
{
    dib = dib != NULL ? dib : m_pDib;
    return dib != NULL ? dib->biHeight : 0;
}

WORD CDib::GetBitCount() const
{
    return m_pDib != NULL ? m_pDib->biBitCount : 0;
}

DWORD CDib::GetBytesPerLine(const BITMAPINFOHEADER* dib, BOOL bAligned) const
{
    dib = dib != NULL ? dib : m_pDib;
    if (dib == NULL)
        return 0;
    if (bAligned)
        return DWORD(AlignedStride(dib->biBitCount, dib->biWidth));
    // Without padding, ten 1-bit pixels take 2 bytes instead of the 4 of a stored row.
    return DWORD((uint64_t(dib->biBitCount) * uint64_t(std::max<LONG>(dib->biWidth, 0)) + 7) / 8);
}

DWORD CDib::GetImageSize(const BITMAPINFOHEADER* dib) const
{
    dib = dib != NULL ? dib : m_pDib;
    if (dib == NULL)
        return 0;
    // Uncompressed DIBs may leave this field 0, in which case the size is computed from the height
    // and the padded row.
    if (dib->biSizeImage != 0)
        return dib->biSizeImage;
    return DWORD(uint64_t(Magnitude(dib->biHeight)) * GetBytesPerLine(dib, TRUE));
}

WORD CDib::GetNumColors(const BITMAPINFOHEADER* dib) const
{
    dib = dib != NULL ? dib : m_pDib;
    // Capped instead of truncated: a count of 65536 would otherwise turn into 0.
    return dib != NULL ? WORD(std::min<DWORD>(ColorCount(dib), 0xFFFF)) : 0;
}

DWORD CDib::GetPaletteSize(const BITMAPINFOHEADER* dib) const
{
    return DWORD(GetNumColors(dib)) * 4;
}

BYTE* CDib::GetBits() const
{
    if (m_pDib == NULL)
        return NULL;
    return reinterpret_cast<BYTE*>(m_pDib) + m_pDib->biSize + MaskBytes(*m_pDib) + GetPaletteSize();
}

void CDib::SetSize(LONG width, LONG height)
{
    if (m_pDib == NULL)
        return;
    // The old image size must be taken before the header changes; m_dwSize then moves by the
    // difference and still counts the header and the table.
    DWORD oldImage = GetImageSize();
    m_pDib->biWidth = width;
    m_pDib->biHeight = height;
    m_pDib->biSizeImage = DWORD(uint64_t(Magnitude(height)) * GetBytesPerLine(m_pDib, TRUE));
    m_dwSize = m_dwSize - oldImage + m_pDib->biSizeImage;
}

// ---- checking -----------------------------------------------------------

BOOL CDib::IsValidPackedDib(const void* dib, DWORD size)
{
    if (dib == NULL || size < kInfoHeaderSize)
        return FALSE;
    BITMAPINFOHEADER h;
    std::memcpy(&h, dib, sizeof h);
    if (h.biSize < kInfoHeaderSize || h.biSize > size || !IsHeldBitCount(h.biBitCount) ||
        h.biPlanes != 1 || !IsHeldCompression(h) || h.biWidth < 1 || h.biWidth > kMaxWidth ||
        h.biHeight == 0 || h.biHeight == LONG(0x80000000))
        return FALSE;
    DWORD colors = ColorCount(&h);
    if (colors > 256)
        return FALSE;
    // The sum is made in 64 bits, so large dimensions cannot wrap into a small one. A page of 1728
    // x 2200 at 1 bit with two colours needs 40 + 8 + 216 * 2200 = 475248 bytes.
    uint64_t rows = AlignedStride(h.biBitCount, h.biWidth) * uint64_t(Magnitude(h.biHeight));
    return uint64_t(h.biSize) + MaskBytes(h) + uint64_t(colors) * 4 + rows <= size;
}

// ---- creation -----------------------------------------------------------

namespace {

// A whole .bmp file as one packed DIB with an info header: core headers
// are converted, the rows are taken where the file header says when that
// is past the colour table.
std::vector<BYTE> PackFileDib(const std::vector<BYTE>& file)
{
    CByteReader in(file.data(), file.size());
    in.Skip(10);
    DWORD offBits = in.ReadU32();
    DWORD headerSize = in.ReadU32();
    // Getting past this proves at least 18 bytes, so file.size() - kFileHeaderSize below cannot
    // wrap.
    if (in.Failed())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> out(kInfoHeaderSize, 0);
    BITMAPINFOHEADER h;
    std::memset(&h, 0, sizeof h);
    size_t tableAt = kFileHeaderSize + headerSize;
    DWORD colors;
    int entrySize;
    if (headerSize == kCoreHeaderSize) {
        h.biSize = kInfoHeaderSize;
        // Fields of a core header that is cut short read as 0, and the width or depth test below
        // then refuses it.
        h.biWidth = in.ReadU16();
        h.biHeight = in.ReadU16();
        h.biPlanes = in.ReadU16();
        h.biBitCount = in.ReadU16();
        colors = h.biBitCount >= 1 && h.biBitCount <= 8 ? DWORD(1) << h.biBitCount : 0;
        entrySize = 3;
    } else if (headerSize >= kInfoHeaderSize && headerSize <= file.size() - kFileHeaderSize) {
        // The header is copied at its full length, so longer versions keep their extra fields,
        // including masks stored inside them.
        out.assign(file.begin() + kFileHeaderSize, file.begin() + long(tableAt));
        std::memcpy(&h, out.data(), sizeof h);
        if (!IsHeldCompression(h))
            BadDib();
        size_t masks = MaskBytes(h);
        if (tableAt + masks > file.size())
            AfxThrowArchiveException(CArchiveException::endOfFile);
        out.insert(out.end(), file.begin() + long(tableAt), file.begin() + long(tableAt + masks));
        tableAt += masks;
        colors = TableColors(h);
        entrySize = 4;
    } else {
        BadDib();
    }
    if (!IsHeldBitCount(h.biBitCount) || colors > 256 || h.biWidth < 1 || h.biWidth > kMaxWidth ||
        h.biHeight == 0)
        BadDib();
    uint64_t rowsSize = AlignedStride(h.biBitCount, h.biWidth) * uint64_t(Magnitude(h.biHeight));
    // With rowsSize no larger than the file, the sums of offsets below cannot wrap.
    if (rowsSize > file.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    size_t tableEnd = tableAt + size_t(colors) * size_t(entrySize);
    // With a table ending at 62, an offset of 70 is used if the rows fit behind it; an offset of
    // 50, or one too near the end of the file, falls back to 62.
    size_t rowsAt = offBits >= tableEnd && offBits + rowsSize <= file.size() ? offBits : tableEnd;
    if (tableEnd > file.size() || rowsAt + rowsSize > file.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (headerSize == kCoreHeaderSize)
        std::memcpy(out.data(), &h, sizeof h);
    for (DWORD i = 0; i < colors; ++i) {
        const BYTE* e = &file[tableAt + size_t(i) * size_t(entrySize)];
        // Each entry gets a zero fourth byte, which brings the three-byte entries of a core header
        // to the four-byte form.
        out.insert(out.end(), {e[0], e[1], e[2], 0});
    }
    out.insert(out.end(), file.begin() + long(rowsAt), file.begin() + long(rowsAt + rowsSize));
    return out;
}

}  // namespace

void CDib::LoadFile(LPCTSTR lpszPath)
{
    // The old bitmap is dropped first, so a failed load leaves the object without one.
    Free();
    CFile file;
    // On the heap, because MFC exceptions are thrown as pointers and deleted by whoever catches
    // them; when the file opens, it is deleted here instead.
    CFileException* error = new CFileException;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite, error))
        throw error;
    error->Delete();
    // The whole file is what the DIB may hold, however large it is.
    std::vector<BYTE> bytes, packed;
    try {
        bytes.resize(file.GetLength());
        UINT got = bytes.empty() ? 0 : file.Read(bytes.data(), UINT(bytes.size()));
        file.Close();
        if (got < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M')
            AfxThrowArchiveException(CArchiveException::endOfFile);
        // Cut to the bytes really read, so that the checks in PackFileDib do not count on more.
        bytes.resize(got);
        packed = PackFileDib(bytes);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (!IsValidPackedDib(packed.data(), DWORD(packed.size())))
        BadDib();
    BITMAPINFOHEADER* block = AllocBlock(DWORD(packed.size()));
    if (block == NULL)
        AfxThrowMemoryException();
    std::memcpy(block, packed.data(), packed.size());
    TakeBlock(block, DWORD(packed.size()));
#ifdef _WIN32
    CreatePalette(NULL);
#endif
}

// The handle stays with the caller: its memory is copied and unlocked again, but not freed.
void CDib::CreateFromHandle(HGLOBAL hDib)
{
    Free();
    DWORD available = DWORD(std::min<SIZE_T>(::GlobalSize(hDib), 0xFFFFFFFF));
    const BITMAPINFOHEADER* source = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(hDib));
    if (source == NULL)
        AfxThrowMemoryException();
    if (!IsValidPackedDib(source, available)) {
        ::GlobalUnlock(hDib);
        BadDib();
    }
    // A global block may be larger than the DIB inside it, so the exact size is computed and only
    // that many bytes are copied.
    DWORD size = DWORD(source->biSize + MaskBytes(*source) + GetPaletteSize(source) +
                       AlignedStride(source->biBitCount, source->biWidth) * uint64_t(Magnitude(source->biHeight)));
    BITMAPINFOHEADER* block = AllocBlock(size);
    if (block == NULL) {
        ::GlobalUnlock(hDib);
        AfxThrowMemoryException();
    }
    std::memcpy(block, source, size);
    ::GlobalUnlock(hDib);
    TakeBlock(block, size);
#ifdef _WIN32
    CreatePalette(NULL);
#endif
}

// ---- palette ------------------------------------------------------------

void CDib::GetPaletteColors(CDWordArray& colors) const
{
    colors.RemoveAll();
    if (m_pDib == NULL)
        return;
    DWORD n = std::min<DWORD>(GetNumColors(), 256);
    const BYTE* table = reinterpret_cast<const BYTE*>(m_pDib) + m_pDib->biSize;
    bool black = false, white = false;
    for (DWORD i = 0; i < n; ++i) {
        const BYTE* e = table + 4 * i;   // blue, green, red, reserved
        COLORREF c = RGB(e[2], e[1], e[0]);
        black = black || c == RGB(0, 0, 0);
        white = white || c == RGB(255, 255, 255);
        colors.Add(c);
    }
    if (n == 0)
        return;
    // Black and white are appended when the table lacks them, so a result that is not empty holds
    // both and may have up to 258 entries.
    if (!black)
        colors.Add(RGB(0, 0, 0));
    if (!white)
        colors.Add(RGB(255, 255, 255));
}

// ---- orientation --------------------------------------------------------

BOOL CDib::Rotate(int rotation)
{
    if (rotation < 0 || rotation > 3 || m_pDib == NULL)
        return FALSE;
    if (rotation == m_nRotation)
        return TRUE;
    // The argument is an absolute position, not a step: going from 3 to 1 gives (1 - 3 + 4) & 3 =
    // 2, a half turn.
    int delta = (rotation - m_nRotation + 4) & 3;
    int bits = m_pDib->biBitCount;
    if (!IsTurnedBitCount(bits))
        return FALSE;
    int w = int(m_pDib->biWidth);
    int h = int(Magnitude(m_pDib->biHeight));
    bool topDown = m_pDib->biHeight < 0;
    int w2 = (delta & 1) ? h : w;
    int h2 = (delta & 1) ? w : h;
    DWORD stride = GetBytesPerLine(m_pDib, TRUE);
    DWORD stride2 = DWORD(AlignedStride(bits, w2));
    // Mask bytes need no place here: they occur only at 16 and 32 bits, which were refused above.
    DWORD prefix = m_pDib->biSize + GetPaletteSize();
    DWORD size2 = prefix + stride2 * DWORD(h2);
    BITMAPINFOHEADER* block = AllocBlock(size2);
    if (block == NULL)
        return FALSE;
    std::memcpy(block, m_pDib, prefix);
    block->biWidth = w2;
    // The height is set positive, so a top-down source comes out bottom-up.
    block->biHeight = h2;
    const BYTE* src = GetBits();
    BYTE* dst = reinterpret_cast<BYTE*>(block) + prefix;
    // y counts rows from the bottom in both bitmaps.
    for (int y = 0; y < h; ++y) {
        const BYTE* row = src + size_t(stride) * size_t(topDown ? h - 1 - y : y);
        for (int x = 0; x < w; ++x) {
            int dx, dy;
            switch (delta) {
            // The bottom-left pixel, x = 0 and y = 0, goes to column 0 of row w - 1, the top-left
            // corner.
            case 1: dy = w - 1 - x; dx = y; break;           // a quarter turn clockwise
            case 2: dy = h - 1 - y; dx = w - 1 - x; break;
            default: dy = x; dx = h - 1 - y; break;          // counter-clockwise
            }
            PutPixel(dst + size_t(stride2) * size_t(dy), bits, dx, GetPixel(row, bits, x));
        }
    }
    // The old block goes only once the copy is complete; the FALSE returns above leave both bitmap
    // and rotation as they were.
    FreeBlock(m_pDib);
    m_pDib = block;
    m_dwSize = size2;
    m_pDib->biSizeImage = stride2 * DWORD(h2);
    m_nRotation = rotation;
    return TRUE;
}

// ---- archive ------------------------------------------------------------

void CDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The record is a version byte, the rotation, the size and the packed DIB, in the order
        // read below. The stored rows are already turned, so loading takes over the rotation
        // without turning them again.
        ar << BYTE(0) << WORD(m_nRotation) << DWORD(m_dwSize);
        const BYTE* p = reinterpret_cast<const BYTE*>(m_pDib);
        for (DWORD done = 0; done < m_dwSize;) {
            UINT piece = UINT(std::min<DWORD>(m_dwSize - done, kArchivePiece));
            ar.Write(p + done, piece);
            done += piece;
        }
        return;
    }
    BYTE version;
    WORD rotation;
    DWORD size;
    ar >> version;
    if (version != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> rotation >> size;
    // Freed only after the version was accepted, so a record of an unknown version leaves the
    // present bitmap in place.
    Free();
    if (rotation > 3 || size < kInfoHeaderSize)
        BadDib();
    // The size is the record's word only: the bytes are gathered as they
    // come, so that memory follows what the archive really holds.
    std::vector<BYTE> bytes;
    try {
        for (DWORD done = 0; done < size;) {
            UINT piece = UINT(std::min<DWORD>(size - done, kArchivePiece));
            bytes.resize(done + piece);
            UINT got = ar.Read(bytes.data() + done, piece);
            if (got < piece)
                AfxThrowArchiveException(CArchiveException::endOfFile);
            done += piece;
        }
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (!IsValidPackedDib(bytes.data(), size))
        BadDib();
    BITMAPINFOHEADER* block = AllocBlock(size);
    if (block == NULL)
        AfxThrowMemoryException();
    std::memcpy(block, bytes.data(), size);
    TakeBlock(block, size);
    m_nRotation = rotation;
}
