/*
 * Keeps a bitmap page's depth, planes and encoding, which start as one bit, one plane and no
 * encoding.
 */
#include "BitmapFormat.h"

IMPLEMENT_DYNCREATE(CBitmapFormat, CFormat)

CBitmapFormat::CBitmapFormat()
    : m_nBitsPerPixel(1), m_nPlanes(1), m_nEncoding(encodingNone)
{
}

void CBitmapFormat::CopyTo(CFormat* clone) const
{
    CFormat::CopyTo(clone);
    // The cast is unchecked: the clone must be a CBitmapFormat or derived from it, or these writes
    // land outside the object.
    CBitmapFormat* bitmap = static_cast<CBitmapFormat*>(clone);
    bitmap->m_nBitsPerPixel = m_nBitsPerPixel;
    bitmap->m_nPlanes = m_nPlanes;
    bitmap->m_nEncoding = m_nEncoding;
}

void CBitmapFormat::SetBitsPerPixel(int n)
{
    m_nBitsPerPixel = n;
}

void CBitmapFormat::SetPlanes(int n)
{
    m_nPlanes = n;
}

void CBitmapFormat::SetEncoding(int n)
{
    m_nEncoding = n;
}
