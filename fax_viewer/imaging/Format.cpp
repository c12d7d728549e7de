/*
 * Holds the descriptor's fields and copies them. Clone creates an object of the same run-time
 * class and lets the virtual CopyTo fill it, so a subclass extends CopyTo only.
 */
#include "Format.h"

IMPLEMENT_DYNCREATE(CFormat, CObject)

CFormat::CFormat()
    : m_resolution(204, 196), m_pageSize(1728, 0)
{
    m_palette.Add(0xFFFFFF);   // index 0: white
    m_palette.Add(0x000000);   // index 1: black
}

// The caller owns the returned object.
CFormat* CFormat::Clone() const
{
    CFormat* clone = static_cast<CFormat*>(GetRuntimeClass()->CreateObject());
    if (clone == NULL)
        AfxThrowMemoryException();
    CopyTo(clone);
    return clone;
}

void CFormat::CopyTo(CFormat* clone) const
{
    clone->m_resolution = m_resolution;
    clone->m_pageSize = m_pageSize;
    clone->m_palette.Copy(m_palette);
}

void CFormat::SetResolution(int xDpi, int yDpi)
{
    m_resolution = CSize(xDpi, yDpi);
}

void CFormat::SetPageSize(int width, int lines)
{
    m_pageSize = CSize(width, lines);
}

void CFormat::SetNumColors(int n)
{
    int old = GetNumColors();
    m_palette.SetSize(n);
    for (int i = old; i < n; ++i)
        m_palette[i] = 0xFFFFFF;
}

void CFormat::SetColor(int index, COLORREF color)
{
    // An index past the end grows the palette: index 5 on two colours gives six entries, with 2 to
    // 4 white.
    if (index >= GetNumColors())
        SetNumColors(index + 1);
    m_palette[index] = color;
}
