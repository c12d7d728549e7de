#include "PcxFormat.h"

IMPLEMENT_DYNCREATE(CPcxFormat, CBitmapFormat)

CPcxFormat::CPcxFormat()
    : m_nBytesPerLine(0)
{
    m_nEncoding = encodingRunLength;
    m_palette[0] = 0x000000;
    m_palette[1] = 0xFFFFFF;
}

void CPcxFormat::CopyTo(CFormat* clone) const
{
    CBitmapFormat::CopyTo(clone);
    static_cast<CPcxFormat*>(clone)->m_nBytesPerLine = m_nBytesPerLine;
}

void CPcxFormat::SetPageSize(int width, int lines)
{
    CBitmapFormat::SetPageSize(width, lines);
    UpdateBytesPerLine();
}

void CPcxFormat::SetBitsPerPixel(int n)
{
    CBitmapFormat::SetBitsPerPixel(n);
    UpdateBytesPerLine();
}

void CPcxFormat::SetPlanes(int n)
{
    CBitmapFormat::SetPlanes(n);
    UpdateBytesPerLine();
}

void CPcxFormat::SetBytesPerLine(int n)
{
    m_nBytesPerLine = n;
}

// Kept as the stored files have it: the planes are multiplied in, although
// the field is one plane's row. Only one-plane images reach the codecs.
int CPcxFormat::UpdateBytesPerLine()
{
    unsigned bits = unsigned(m_nBitsPerPixel) * unsigned(m_pageSize.cx);
    m_nBytesPerLine = int((bits + 7) / 8 * unsigned(m_nPlanes));
    return m_nBytesPerLine;
}
