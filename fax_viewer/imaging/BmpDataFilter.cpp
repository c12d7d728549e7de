#include "BmpDataFilter.h"

#include "BitmapFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

IMPLEMENT_DYNCREATE(CBmpDataFilter, CDataFilter)

CBmpDataFilter::CBmpDataFilter()
    : m_nRowPos(0), m_nRowCount(0), m_pRow(NULL), m_nStride(0), m_nRowDataBytes(0),
      m_byWhite(0xFF), m_bTopDown(FALSE)
{
}

CBmpDataFilter::~CBmpDataFilter()
{
    FreeRow();
}

int CBmpDataFilter::DibStride(int bitsPerPixel, int width)
{
    if (bitsPerPixel < 1 || width < 1)
        return 0;
    int64_t bits = int64_t(bitsPerPixel) * width;
    int64_t stride = ((bits + 31) & ~int64_t(31)) / 8;
    return stride > 0x7FFFFFFF ? 0 : int(stride);
}

void CBmpDataFilter::Reset()
{
    m_nRowPos = m_nRowCount = 0;
    CDataFilter::Reset();
}

// The line decoder knows one bit per pixel only: deeper rows would be read
// as garbage, so their descriptors are refused here as well as by the probe.
BOOL CBmpDataFilter::IsFormatSupported(CFormat* pFormat, UINT)
{
    if (pFormat->GetRuntimeClass() != RUNTIME_CLASS(CBitmapFormat) || pFormat->GetNumColors() != 2)
        return FALSE;
    const CBitmapFormat* bitmap = static_cast<const CBitmapFormat*>(pFormat);
    return bitmap->GetBitsPerPixel() == 1 && bitmap->GetPlanes() == 1;
}

BOOL CBmpDataFilter::Attach(CFormat* pFormat, CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    if (!IsFormatSupported(pFormat, nOpenFlags))
        return FALSE;
    int bits = static_cast<CBitmapFormat*>(pFormat)->GetBitsPerPixel();
    return AttachRows(pFormat, pFile, nOpenFlags, bAutoDelete,
                      DibStride(bits, int(pFormat->GetPageSize().cx)));
}

// Common to the DIB and PCX codecs: rows of `nStride` bytes. A page whose
// rows cannot be addressed in a 32-bit stream is refused.
BOOL CBmpDataFilter::AttachRows(CFormat* pFormat, CFile* pFile, UINT nOpenFlags,
                                BOOL bAutoDelete, int nStride)
{
    CSize size = pFormat->GetPageSize();
    int bits = static_cast<CBitmapFormat*>(pFormat)->GetBitsPerPixel();
    int64_t dataBytes = (int64_t(bits) * size.cx + 7) / 8;
    if (nStride <= 0 || dataBytes > nStride || size.cy < 0 ||
        int64_t(nStride) * size.cy > 0x7FFFFFFF)
        return FALSE;
    if (!CDataFilter::Attach(pFormat, pFile, nOpenFlags, bAutoDelete))
        return FALSE;
    m_nStride = nStride;
    m_nRowDataBytes = int(dataBytes);
    // Palette index 0 is white when colour 1 is the darker (smaller) one.
    m_byWhite = pFormat->GetColor(1) < pFormat->GetColor(0) ? 0x00 : 0xFF;
    m_pageSize = size;
    return TRUE;
}

void CBmpDataFilter::AllocateRow()
{
    FreeRow();
    m_pRow = new BYTE[size_t(m_nStride)];
    m_nRowPos = m_nRowCount = 0;
}

void CBmpDataFilter::FreeRow()
{
    delete[] m_pRow;
    m_pRow = NULL;
}

void CBmpDataFilter::BeginRead()
{
    CDataFilter::BeginRead();
    AllocateRow();
}

void CBmpDataFilter::EndRead()
{
    if (m_pRow != NULL && m_nRowPos < m_nRowCount)
        Seek(LONG(m_nRowPos - m_nRowCount), CFile::current);
    FreeRow();
    m_nRowPos = m_nRowCount = 0;
    CDataFilter::EndRead();
}

void CBmpDataFilter::BeginWrite(int nEntries)
{
    CDataFilter::BeginWrite(nEntries);
    AllocateRow();
}

void CBmpDataFilter::EndWrite()
{
    if (m_pRow != NULL)
        FlushRow();
    FreeRow();
    CDataFilter::EndWrite();
}

void CBmpDataFilter::FlushRow()
{
    if (m_nRowCount > 0) {
        UINT n = UINT(m_nRowCount);
        m_nRowCount = 0;
        WriteData(m_pRow, n);
    }
}

BOOL CBmpDataFilter::IsEndOfPage()
{
    return m_pageSize.cy <= m_nLine;
}

int CBmpDataFilter::GetLineCount()
{
    return int(m_pageSize.cy);
}

BOOL CBmpDataFilter::SeekLine(int n)
{
    if (n < 0 || n >= m_pageSize.cy)
        return FALSE;
    int row = m_bTopDown ? n : int(m_pageSize.cy) - 1 - n;
    // Rows a damaged header puts beyond what a file position can hold are
    // not there to read.
    int64_t position = int64_t(m_lDataStart) + int64_t(m_nStride) * row;
    if (position > INT32_MAX)
        return FALSE;
    try {
        Seek(LONG(position), CFile::begin);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    m_nRowPos = m_nRowCount = 0;
    m_nLine = n - 1;
    return TRUE;
}

UINT CBmpDataFilter::ReadData(BYTE* pBuffer, UINT nCount)
{
    return Read(pBuffer, nCount);
}

void CBmpDataFilter::WriteData(const BYTE* pBuffer, UINT nCount)
{
    Write(pBuffer, nCount);
}

int CBmpDataFilter::GetRowByte()
{
    if (m_nRowPos >= m_nRowCount) {
        m_nRowPos = m_nRowCount = 0;
        UINT got = ReadData(m_pRow, UINT(m_nStride));
        if (got < UINT(m_nStride))
            return -1;
        m_nRowCount = m_nStride;
    }
    return m_pRow[m_nRowPos++];
}

void CBmpDataFilter::PutRowByte(BYTE b)
{
    if (m_nRowCount >= m_nStride)
        FlushRow();
    m_pRow[m_nRowCount++] = b;
}

void CBmpDataFilter::StoreEntry(int& index, int x, int color)
{
    if (index < m_nCapacity) {
        m_pPos[index] = x;
        m_pColor[index] = color;
        ++index;
    }
}

// Runs of the current row, from entry `index` on. Bits past the width in
// the last data byte are padding, not pixels: changes there are dropped and
// the line ends at the width.
void CBmpDataFilter::DecodeRowInto(int& index)
{
    int x = 0;
    BYTE pattern = m_byWhite;
    int width = m_nWidth;
    for (int i = 0; i < m_nRowDataBytes && x < width; ++i) {
        int value = GetRowByte();
        if (value < 0)
            break;
        BYTE b = BYTE(value);
        if (b == pattern) {
            x += 8;
            continue;
        }
        for (int bit = 7; bit >= 0 && x < width; --bit, ++x) {
            BYTE mask = BYTE(1 << bit);
            if ((b & mask) != (pattern & mask)) {
                pattern = BYTE(~pattern);
                StoreEntry(index, x, pattern & 1);
            }
        }
    }
    // The rest of the stored row (padding) is read and ignored.
    m_nRowPos = m_nRowCount;
    StoreEntry(index, std::min(x, width), (pattern & 1) ^ 1);
}

BOOL CBmpDataFilter::ReadLine()
{
    if (!SeekLine(m_nLine + 1))
        return FALSE;
    int index = 0;
    StoreEntry(index, 0, m_byWhite & 1);
    DecodeRowInto(index);
    m_nCount = index;
    ++m_nLine;
    return TRUE;
}

BOOL CBmpDataFilter::WriteLine()
{
    if (m_nCount < 2 || !SeekLine(m_nLine + 1))
        return FALSE;
    std::memset(m_pRow, 0, size_t(m_nStride));
    int width = m_nWidth;
    int start = 0;
    for (int i = 0; i + 1 < m_nCount; ++i) {
        int end = std::min(m_pPos[i + 1], width);
        if (end <= start) {
            start = std::max(start, end);
            continue;
        }
        if (m_pColor[i] & 1) {
            for (int x = std::max(start, 0); x < end; ++x)
                m_pRow[x >> 3] |= BYTE(0x80 >> (x & 7));
        }
        start = end;
    }
    m_nRowCount = m_nStride;
    FlushRow();
    ++m_nLine;
    return TRUE;
}
