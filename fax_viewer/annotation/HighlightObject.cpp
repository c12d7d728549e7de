#include "HighlightObject.h"

#include "Archive.h"
#include "MemFile.h"
#include "PageDisplay.h"

IMPLEMENT_SERIAL(CHighlightObject, CRectangleObject, 0)

CHighlightObject::CHighlightObject()
    : m_pDisplay(NULL), m_crHighlight(0x0000FFFF), m_bReverse(TRUE), m_pDib(NULL), m_dwBits(0)
{
}

CHighlightObject::~CHighlightObject()
{
    DropDib();
}

void CHighlightObject::DropDib()
{
    if (m_pDib == NULL)
        return;
    m_pDib->Release();
    if (m_pDib->GetRefCount() <= 0)
        delete m_pDib;
    m_pDib = NULL;
}

void CHighlightObject::SetDib(CDib* pDib)
{
    DropDib();
    m_pDib = pDib != NULL ? pDib->AddRef() : NULL;
}

void CHighlightObject::Serialize(CArchive& ar)
{
    CRectangleObject::Serialize(ar);
    SerializeVersion(ar, 0, 0);
    if (ar.IsStoring()) {
        ar << WORD(m_bReverse ? 1 : 0) << DWORD(m_crHighlight);
        ar.WriteObject(m_pDib);
        return;
    }
    WORD reverse;
    DWORD color;
    ar >> reverse >> color;
    m_bReverse = reverse;
    m_crHighlight = color;
    SetDib(static_cast<CDib*>(ar.ReadObject(RUNTIME_CLASS(CDib))));
    // A holder whose colour differs from the shared table's gets its own.
    SetHighlightColor(m_crHighlight);
}

CAnnotationObject* CHighlightObject::Clone()
{
    CHighlightObject* pClone = static_cast<CHighlightObject*>(CRectangleObject::Clone());
    pClone->m_crHighlight = m_crHighlight;
    pClone->m_bReverse = m_bReverse;
    pClone->SetDib(m_pDib);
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

BOOL CHighlightObject::EntryZeroIs(COLORREF cr) const
{
    const RGBQUAD& q = m_pDib->GetBitmapInfo()->bmiColors[0];
    return q.rgbBlue == GetBValue(cr) && q.rgbGreen == GetGValue(cr) && q.rgbRed == GetRValue(cr);
}

BOOL CHighlightObject::SetHighlightColor(COLORREF cr)
{
    m_crHighlight = cr;
    if (m_pDib == NULL || m_pDib->GetDIB() == NULL || m_pDib->GetNumColors() == 0 || EntryZeroIs(cr))
        return TRUE;
    if (m_pDib->GetRefCount() > 1)
        SetDib(CopyDib(m_pDib));
    RGBQUAD& q = m_pDib->GetBitmapInfo()->bmiColors[0];
    q.rgbBlue = GetBValue(cr);
    q.rgbGreen = GetGValue(cr);
    q.rgbRed = GetRValue(cr);
#ifdef _WIN32
    m_pDib->RecreatePalette();
#endif
    return TRUE;
}

CDib* CHighlightObject::CopyDib(const CDib* pDib)
{
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        const_cast<CDib*>(pDib)->Serialize(store);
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
    if (m_pDib != NULL)
        m_pDib->SetRotation(pDisplay->GetRotation());
}

void CHighlightObject::InitFromView(CDisplayView* pView)
{
    SetLineWidth(pView->GetDefaultLineWidth());
    SetLineColor(pView->GetDefaultLineColor());
    m_bNoLine = TRUE;
    m_bNoFill = TRUE;
    SetFillColor(pView->GetDefaultFillColor());
    m_bReverse = pView->GetDefaultHighlightReverse();
    m_crHighlight = pView->GetDefaultHighlightColor();
    SetRotation(pView->GetCurrentRotation());
}
