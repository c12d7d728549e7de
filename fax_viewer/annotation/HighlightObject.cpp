/*
 * Keeps the state of a highlighter mark: its colour, its combining mode and a bitmap that several
 * marks may share. The colour is held both in a member and in entry 0 of the bitmap's colour
 * table, and SetHighlightColor brings the two into line. Loading ends with that call, while
 * cloning just shares the bitmap. A shared bitmap is copied before its colour changes, so the
 * other holders keep theirs.
 */
#include "HighlightObject.h"

#include "Archive.h"
#include "MemFile.h"
#include "PageDisplay.h"

IMPLEMENT_SERIAL(CHighlightObject, CRectangleObject, 0)

CHighlightObject::CHighlightObject()
    : m_pDisplay(NULL), m_crHighlight(0x0000FFFF), m_bReverse(TRUE), m_dwBits(0)
{
}

CHighlightObject::~CHighlightObject() = default;

void CHighlightObject::Serialize(CArchive& ar)
{
    CRectangleObject::Serialize(ar);
    // The read order below must match this layout: base data, version, mode word, colour, bitmap.
    SerializeVersion(ar, 0, 0);
    if (ar.IsStoring()) {
        ar << WORD(m_bReverse ? 1 : 0) << DWORD(m_crHighlight);
        m_dib.Serialize(ar);
        return;
    }
    WORD reverse;
    DWORD color;
    ar >> reverse >> color;
    m_bReverse = reverse;
    m_crHighlight = color;
    m_dib.Serialize(ar);
    // A holder whose colour differs from the shared table's gets its own.
    SetHighlightColor(m_crHighlight);
}

CAnnotationObject* CHighlightObject::Clone()
{
    CHighlightObject* pClone = static_cast<CHighlightObject*>(CRectangleObject::Clone());
    pClone->m_crHighlight = m_crHighlight;
    pClone->m_bReverse = m_bReverse;
    // The clone refers to the same bitmap; it gets its own only when a different colour is set.
    pClone->SetDib(m_dib.Get());
    return pClone;
}

BOOL CHighlightObject::GetReverse(BOOL* pReverse)
{
    *pReverse = m_bReverse;
    return TRUE;
}

BOOL CHighlightObject::SetReverse(BOOL bReverse)
{
    m_bReverse = bReverse;
    return TRUE;
}

BOOL CHighlightObject::GetHighlightColor(COLORREF* pColor)
{
    *pColor = m_crHighlight;
    return TRUE;
}

// The caller must have made sure that there is a bitmap with a colour table.
BOOL CHighlightObject::EntryZeroIs(COLORREF cr) const
{
    const RGBQUAD& q = m_dib.Get()->GetBitmapInfo()->bmiColors[0];
    return q.rgbBlue == GetBValue(cr) && q.rgbGreen == GetGValue(cr) && q.rgbRed == GetRValue(cr);
}

BOOL CHighlightObject::SetHighlightColor(COLORREF cr)
{
    m_crHighlight = cr;
    CDib* pDib = m_dib.Get();
    // The member is already set, so a mark without a usable bitmap still remembers the colour. A
    // matching entry returns here too, which avoids a needless copy.
    if (pDib == NULL || pDib->GetDIB() == NULL || pDib->GetNumColors() == 0 || EntryZeroIs(cr))
        return TRUE;
    // Other holders draw from the same colour table, so it may not be written in place.
    if (pDib->GetRefCount() > 1) {
        SetDib(CopyDib(pDib));
        pDib = m_dib.Get();
    }
    RGBQUAD& q = pDib->GetBitmapInfo()->bmiColors[0];
    q.rgbBlue = GetBValue(cr);
    q.rgbGreen = GetGValue(cr);
    q.rgbRed = GetRValue(cr);
#ifdef _WIN32
    pDib->RecreatePalette();
#endif
    return TRUE;
}

// Copies by storing to memory and loading into a new object, which the caller receives.
CDib* CHighlightObject::CopyDib(const CDib* pDib)
{
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        const_cast<CDib*>(pDib)->Serialize(store);
        // The archive buffers its output, so it is closed before the file is rewound and read.
        store.Close();
    }
    file.SeekToBegin();
    CDib* pCopy = new CDib;
    try {
        CArchive load(&file, CArchive::load);
        pCopy->Serialize(load);
        load.Close();
    } catch (...) {
        delete pCopy;
        throw;
    }
    return pCopy;
}

BOOL CHighlightObject::HasBitmap() { return TRUE; }

void CHighlightObject::Rotate(CPageDisplay* pDisplay, int previousRotation)
{
    CRectangleObject::Rotate(pDisplay, previousRotation);
    m_dib.SetRotation(pDisplay->GetRotation());
}

void CHighlightObject::InitFromView(CDisplayView* pView)
{
    SetLineWidth(pView->GetDefaultLineWidth());
    SetLineColor(pView->GetDefaultLineColor());
    m_bNoLine = TRUE;
    m_bNoFill = TRUE;
    SetFillColor(pView->GetDefaultFillColor());
    m_bReverse = pView->GetDefaultHighlightReverse();
    // Only the member changes here; the bitmap takes the colour when CreateDib runs afterwards.
    m_crHighlight = pView->GetDefaultHighlightColor();
    SetRotation(pView->GetCurrentRotation());
}
