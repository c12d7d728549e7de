/*
 * Reads and writes the container of a one-page, two-colour PCX file; coding the rows is left to
 * CPcxDataFilter. On reading, Attach probes the header, fills m_format and notes where the rows
 * begin. On writing, OpenPageData reserves room for the header and Detach goes back to fill it in.
 * m_format must therefore hold the final size before the file is detached.
 */
#include "PcxFileFilter.h"

#include "ByteOrder.h"
#include "ByteReader.h"
#include "PcxDataFilter.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CPcxFileFilter, CFileFilter)

CPcxFileFilter::CPcxFileFilter()
    : m_bWritten(FALSE), m_dwDataOffset(0)
{
}

CString CPcxFileFilter::GetFilterString(int n) const
{
    CString text;
    text.LoadString(kFilterStringId);
    return FilterStringPart(text, n);
}

BOOL CPcxFileFilter::HasCapability(int n) const
{
    return n == capOpen || n == capWrite;
}

CFormat* CPcxFileFilter::GetFormat(int) const
{
    // The descriptor stays the filter's own. Changes made through this pointer reach the header
    // that Detach writes.
    return const_cast<CPcxFormat*>(&m_format);
}

BOOL CPcxFileFilter::Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL bAutoDelete)
{
    m_bWritten = FALSE;
    if (!(nOpenFlags & CFile::modeCreate)) {
        BOOL ours;
        try {
            ours = Probe(pFile);
        } catch (CException* e) {
            // An exception during the probe, such as a read error, counts as "not this kind of
            // file".
            e->Delete();
            ours = FALSE;
        }
        if (!ours)
            return FALSE;   // quietly: the document tries the next container
    }
    return CFileFilter::Attach(pFile, lpszFileName, nOpenFlags, bAutoDelete);
}

// Checks what a real two-colour PCX header has: manufacturer and run-length
// encoding, a known version, a window, one bit in one plane and rows long
// enough for the width. The header's palette is not used: index 0 is
// black, index 1 white.
BOOL CPcxFileFilter::Probe(CFile* pFile)
{
    BYTE header[kHeaderSize];
    if (pFile->Read(header, kHeaderSize) != kHeaderSize)
        return FALSE;
    CByteReader in(header, sizeof header);
    int manufacturer = in.ReadU8();
    int version = in.ReadU8();
    int encoding = in.ReadU8();
    int bits = in.ReadU8();
    int xMin = in.ReadU16(), yMin = in.ReadU16(), xMax = in.ReadU16(), yMax = in.ReadU16();
    // These 53 bytes lead from offset 12 to offset 65, the plane count.
    in.Skip(4 + 48 + 1);   // resolution, 16-colour palette, reserved
    int planes = in.ReadU8();
    int bytesPerLine = in.ReadU16();
    if (in.Failed() || manufacturer != kManufacturer || version > kMaxVersion || encoding != 1 ||
        xMin > xMax || yMin > yMax || bits * planes != 1)
        return FALSE;
    // The window's corners are inclusive: 0 to 1727 is 1728 pixels, which need at least 216 bytes
    // per line.
    int width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (width > kMaxWidth || bytesPerLine < (width + 7) / 8)
        return FALSE;
    m_dwDataOffset = pFile->GetPosition();
    m_format.SetPageSize(width, height);
    m_format.SetResolution(204, 196);
    m_format.SetNumColors(2);
    m_format.SetColor(0, 0x000000);
    m_format.SetColor(1, 0xFFFFFF);
    m_format.SetBitsPerPixel(bits);
    m_format.SetPlanes(planes);
    m_format.SetBytesPerLine(bytesPerLine);
    return TRUE;
}

BOOL CPcxFileFilter::OpenPage(int index, UINT, CFileException*)
{
    return index == 0;
}

void CPcxFileFilter::ClosePage()
{
    ClosePageData();
}

BOOL CPcxFileFilter::OpenPageData(int format, UINT, CFileException*)
{
    if (format != 0)
        return FALSE;
    if (IsWriting()) {
        // The rows start behind a header that is still blank. m_bWritten makes Detach fill it in;
        // if no page data was ever opened, no header is written.
        m_dwDataOffset = kHeaderSize;
        SetLength(kHeaderSize);
        m_bWritten = TRUE;
    }
    Seek(LONG(m_dwDataOffset), CFile::begin);
    return TRUE;
}

void CPcxFileFilter::ClosePageData()
{
}

CFile* CPcxFileFilter::Detach()
{
    // The header must be written before the base class detaches, since Seek and Write go through
    // m_pFile. Clearing m_bWritten afterwards keeps it from being written again.
    ClosePage();
    if (m_pFile != NULL && m_bWritten)
        WriteHeader();
    m_bWritten = FALSE;
    return CFileFilter::Detach();
}

void CPcxFileFilter::WriteHeader()
{
    CSize size = m_format.GetPageSize();
    CSize dpi = m_format.GetResolution();
    BYTE header[kHeaderSize];
    std::memset(header, 0, sizeof header);
    header[0] = kManufacturer;
    header[1] = kWrittenVersion;
    header[2] = 1;   // run-length
    header[3] = BYTE(m_format.GetBitsPerPixel());
    // The last pixel and line are stored, not the counts: a width of 1728 becomes 1727.
    WriteLE16(header + 8, WORD(size.cx - 1));
    WriteLE16(header + 10, WORD(size.cy - 1));
    WriteLE16(header + 12, WORD(dpi.cx));
    WriteLE16(header + 14, WORD(dpi.cy));
    // The header has room for 16 colours of three bytes, at offsets 16 to 63; entry 1 lies at 19
    // to 21.
    for (int i = 0; i < m_format.GetNumColors() && i < 16; ++i) {
        COLORREF c = m_format.GetColor(i);
        header[16 + 3 * i] = GetRValue(c);
        header[17 + 3 * i] = GetGValue(c);
        header[18 + 3 * i] = GetBValue(c);
    }
    header[65] = 1;
    // The codec pads its rows by the same function, so header and data agree: 1728 pixels give 216
    // bytes, 1730 give 218.
    WriteLE16(header + 66, WORD(CPcxDataFilter::WrittenBytesPerLine(m_format.GetBitsPerPixel(),
                                                                    int(size.cx))));
    Seek(0, CFile::begin);
    Write(header, kHeaderSize);
}
