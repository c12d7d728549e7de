/*
 * Opens a one-page monochrome bitmap for a codec, or lays out a new one. On opening, Attach checks
 * the signature and has Probe fill m_format, the data offset, the stride and the row direction, on
 * which Read and Seek then depend. On writing, OpenPageData reserves room for the headers, the
 * rows follow, and Detach fills that room in. The colour table must therefore be complete before
 * OpenPageData and keep its size until Detach.
 */
#include "BmpFileFilter.h"

#include "BmpDataFilter.h"
#include "ByteReader.h"
#include "ByteOrder.h"
#include "ImagingMessage.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CBmpFileFilter, CFileFilter)

namespace {

// Largest header we skip over (the version-5 info header has 124 bytes).
const DWORD kMaxHeaderSize = 1024;

[[noreturn]] void Unsupported()
{
    // Attach turns this exception type alone into the "unsupported" message; other exceptions are
    // rethrown as they are.
    AfxThrowArchiveException(CArchiveException::badIndex);
}

void ReadExactly(CFile* pFile, BYTE* buffer, UINT n)
{
    if (pFile->Read(buffer, n) != n)
        Unsupported();
}

}  // namespace

CBmpFileFilter::CBmpFileFilter()
    : m_bWritten(FALSE), m_dwDataOffset(0), m_bTopDown(FALSE), m_dwStride(0), m_dwLogicalPos(0)
{
}

CBmpFileFilter::~CBmpFileFilter()
{
}

CString CBmpFileFilter::GetFilterString(int n) const
{
    CString text;
    text.LoadString(kFilterStringId);
    return FilterStringPart(text, n);
}

BOOL CBmpFileFilter::HasCapability(int n) const
{
    return n == capOpen || n == capWrite;
}

CFormat* CBmpFileFilter::GetFormat(int) const
{
    // The index is ignored and the filter's own member is handed out, so what a caller changes in
    // it is what WriteHeaders later stores.
    return const_cast<CBitmapFormat*>(&m_format);
}

// Returns FALSE for a foreign signature but throws for a bitmap that Probe refuses, so the caller
// can tell the two apart. With modeCreate there are no headers to read yet, and the probe is left
// out.
BOOL CBmpFileFilter::Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL bAutoDelete)
{
    m_bTopDown = FALSE;
    m_bWritten = FALSE;
    if (nOpenFlags & CFile::modeCreate)
        return CFileFilter::Attach(pFile, lpszFileName, nOpenFlags, bAutoDelete);

    BYTE fileHeader[kFileHeaderSize];
    if (pFile->Read(fileHeader, kFileHeaderSize) != kFileHeaderSize)
        return FALSE;
    CByteReader fields(fileHeader, kFileHeaderSize);
    if (fields.ReadU16() != kSignature)
        return FALSE;   // not ours: the next container is tried
    // The signature took bytes 0 and 1, so skipping 8 reaches the data offset at byte 10. The file
    // itself already stands behind the 14-byte header, where Probe goes on.
    fields.Skip(8);     // file size, reserved
    m_dwDataOffset = fields.ReadU32();
    // The probe reads through the filter's own stream.
    CFilter::Attach(pFile, nOpenFlags, bAutoDelete);
    try {
        Probe();
    } catch (CArchiveException* e) {
        e->Delete();
        CFilter::Detach();
        ImagingMessageBox(kMessageUnsupported, MB_OK);
        AfxThrowUserException();
    } catch (CException*) {
        CFilter::Detach();
        throw;
    }
    CFilter::Detach();
    return CFileFilter::Attach(pFile, lpszFileName, nOpenFlags, bAutoDelete);
}

// Reads the info or core header and the colour table behind the file
// header; every fault is a badIndex archive exception. Only one bit per
// pixel, one plane, no compression and a two-entry palette are accepted:
// anything else would be shown as a garbled or blank page.
void CBmpFileFilter::Probe()
{
    BYTE sizeField[4];
    ReadExactly(m_pFile, sizeField, 4);
    DWORD headerSize = CByteReader(sizeField, sizeof sizeField).ReadU32();
    // The upper bound also limits the allocation below, since the size comes straight from the
    // file.
    if (headerSize != kCoreHeaderSize && (headerSize < kInfoHeaderSize || headerSize > kMaxHeaderSize))
        Unsupported();
    std::vector<BYTE> header(headerSize);
    std::copy(sizeField, sizeField + 4, header.begin());
    ReadExactly(m_pFile, header.data() + 4, UINT(headerSize - 4));

    CByteReader in(header.data() + 4, header.size() - 4);
    // 64 bits wide, because a height of -2147483648 has no positive counterpart in 32 bits.
    int64_t width, height;
    int planes, bits, nColors, entrySize;
    if (headerSize == kCoreHeaderSize) {
        width = in.ReadU16();
        height = in.ReadU16();
        planes = in.ReadU16();
        bits = in.ReadU16();
        nColors = bits >= 1 && bits <= 8 ? 1 << bits : 0;
        entrySize = 3;
    } else {
        width = in.ReadS32();
        height = in.ReadS32();
        planes = in.ReadU16();
        bits = in.ReadU16();
        DWORD compression = in.ReadU32();
        in.Skip(12);   // image size, resolution: the page opens at 204 x 196 dpi
        DWORD used = in.ReadU32();
        if (compression != 0)
            Unsupported();
        // A count of 0 means the full table, 1 << 1 = 2 for one bit; a huge count is cut to fit an
        // int and then fails the test for 2.
        nColors = used != 0 ? int(std::min<DWORD>(used, 0x7FFFFFFF))
                            : bits >= 1 && bits <= 8 ? 1 << bits : 0;
        entrySize = 4;
    }
    if (in.Failed() || planes != 1 || bits != 1 || nColors != 2)
        Unsupported();
    m_bTopDown = height < 0;
    height = height < 0 ? -height : height;
    // The width is cut first so that it fits the int argument. The uncut width is tested before
    // the division below, so a width under 1 never gets that far. With a stride of 216 the height
    // may be up to 9942053.
    int stride = CBmpDataFilter::DibStride(1, int(std::min<int64_t>(width, kMaxWidth)));
    if (width < 1 || width > kMaxWidth || height < 1 || height > 0x7FFFFFFF / stride)
        Unsupported();
    // This leaves the stream at the end of the table, 14 + 40 + 8 = 62 with a 40-byte header; the
    // data offset may lie further on, leaving a gap.
    ReadColorTable(nColors, entrySize);
    // The rows start behind the colour table and inside the file.
    if (m_pFile->GetPosition() > m_dwDataOffset || m_dwDataOffset > m_pFile->GetLength())
        Unsupported();
    m_dwStride = DWORD(stride);
    m_format.SetPageSize(int(width), int(height));
    m_format.SetResolution(204, 196);
    m_format.SetBitsPerPixel(bits);
    m_format.SetPlanes(planes);
}

void CBmpFileFilter::ReadColorTable(int nColors, int nEntrySize)
{
    std::vector<BYTE> table(size_t(nColors) * size_t(nEntrySize));
    ReadExactly(m_pFile, table.data(), UINT(table.size()));
    m_format.SetNumColors(nColors);
    for (int i = 0; i < nColors; ++i) {
        const BYTE* entry = &table[size_t(i) * size_t(nEntrySize)];   // blue, green, red
        m_format.SetColor(i, RGB(entry[2], entry[1], entry[0]));
    }
}

BOOL CBmpFileFilter::OpenPage(int index, UINT, CFileException*)
{
    return index >= 0 && index < GetPageCount();
}

void CBmpFileFilter::ClosePage()
{
    ClosePageData();
}

BOOL CBmpFileFilter::OpenPageData(int format, UINT nOpenFlags, CFileException*)
{
    if (format != 0)
        return FALSE;
    if (IsWriting()) {
        m_bTopDown = FALSE;
        // For two colours this is 62. SetLength makes the file that long, so that the first row
        // lands behind the room kept for the headers.
        m_dwDataOffset = kFileHeaderSize + kInfoHeaderSize + 4 * DWORD(m_format.GetNumColors());
        SetLength(m_dwDataOffset);
        m_bWritten = TRUE;
    }
    Seek(LONG(m_dwDataOffset), CFile::begin);
    return TRUE;
}

void CBmpFileFilter::ClosePageData()
{
}

CFile* CBmpFileFilter::Detach()
{
    ClosePage();
    // The headers need the final length and the attached stream, so they are written after the
    // rows and before the base class lets go of the file.
    if (m_pFile != NULL && m_bWritten)
        WriteHeaders();
    m_bWritten = FALSE;
    return CFileFilter::Detach();
}

void CBmpFileFilter::WriteHeaders()
{
    int nColors = m_format.GetNumColors();
    int bits = nColors <= 2 ? 1 : nColors <= 16 ? 4 : nColors <= 256 ? 8 : 24;
    CSize size = m_format.GetPageSize();
    CSize dpi = m_format.GetResolution();
    DWORD fileSize = CFilter::GetLength();

    // Fields not set below stay zero, among them the compression at offset 30, which marks plain
    // rows.
    std::vector<BYTE> header(m_dwDataOffset, 0);
    BYTE* p = header.data();
    WriteLE16(p + 0, kSignature);
    WriteLE32(p + 2, fileSize);
    WriteLE32(p + 10, m_dwDataOffset);
    WriteLE32(p + 14, kInfoHeaderSize);
    WriteLE32(p + 18, DWORD(size.cx));
    WriteLE32(p + 22, DWORD(size.cy));
    WriteLE16(p + 26, 1);
    WriteLE16(p + 28, WORD(bits));
    WriteLE32(p + 34, fileSize - m_dwDataOffset);
    // Dots per inch become dots per metre: 204 * 10000 / 254 rounds to 8031.
    WriteLE32(p + 38, DWORD(MulDiv(int(dpi.cx), 10000, 254)));
    WriteLE32(p + 42, DWORD(MulDiv(int(dpi.cy), 10000, 254)));
    WriteLE32(p + 46, DWORD(nColors));
    for (int i = 0; i < nColors; ++i) {
        COLORREF c = m_format.GetColor(i);
        BYTE* q = p + kFileHeaderSize + kInfoHeaderSize + 4 * i;
        q[0] = GetBValue(c);
        q[1] = GetGValue(c);
        q[2] = GetRValue(c);
    }
    CFilter::Seek(0, CFile::begin);
    CFilter::Write(header.data(), UINT(header.size()));
}

// Top-down files: the codec addresses rows bottom row first; row r of
// the data is stored as row (height - 1 - r). Outside the rows positions
// are the file's own.
DWORD CBmpFileFilter::MapToFile(DWORD logical, DWORD& rowLeft) const
{
    // With data offset 62, stride 216 and 2200 rows, logical position 300 is byte 22 of row 1. It
    // maps to 62 + 2198 * 216 + 22 = 474852, and rowLeft is 194.
    DWORD height = DWORD(m_format.GetPageSize().cy);
    DWORD end = m_dwDataOffset + m_dwStride * height;
    if (logical < m_dwDataOffset) {
        rowLeft = m_dwDataOffset - logical;
        return logical;
    }
    if (logical >= end) {
        rowLeft = 0xFFFFFFFF;
        return logical;
    }
    DWORD row = (logical - m_dwDataOffset) / m_dwStride;
    DWORD within = (logical - m_dwDataOffset) % m_dwStride;
    rowLeft = m_dwStride - within;
    return m_dwDataOffset + (height - 1 - row) * m_dwStride + within;
}

DWORD CBmpFileFilter::GetPosition() const
{
    return m_bTopDown ? m_dwLogicalPos : CFileFilter::GetPosition();
}

LONG CBmpFileFilter::Seek(LONG lOff, UINT nFrom)
{
    if (!m_bTopDown)
        return CFileFilter::Seek(lOff, nFrom);
    // Only the logical position moves here; the file itself is positioned by the next Read.
    int64_t base = nFrom == CFile::begin ? 0 : nFrom == CFile::current ? int64_t(m_dwLogicalPos)
                                                                      : int64_t(GetLength());
    int64_t target = base + lOff;
    if (target < 0 || target > 0x7FFFFFFF)
        AfxThrowFileException(CFileException::badSeek);
    m_dwLogicalPos = DWORD(target);
    return LONG(target);
}

UINT CBmpFileFilter::Read(void* lpBuf, UINT nCount)
{
    if (!m_bTopDown)
        return CFileFilter::Read(lpBuf, nCount);
    BYTE* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        // One turn reads no further than the end of a row, as the next logical byte is stored in
        // another row: with a stride of 216, 500 bytes from a row start are read as 216, 216 and
        // 68.
        DWORD rowLeft;
        DWORD physical = MapToFile(m_dwLogicalPos, rowLeft);
        UINT chunk = UINT(std::min<DWORD>(rowLeft, nCount - done));
        // The base class calls are named explicitly, since the override of Seek would move the
        // logical position instead of the file.
        CFileFilter::Seek(LONG(physical), CFile::begin);
        UINT got = CFileFilter::Read(out + done, chunk);
        done += got;
        m_dwLogicalPos += got;
        if (got < chunk)
            break;
    }
    return done;
}
