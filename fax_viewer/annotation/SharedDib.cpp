/*
 * Holds one counted reference to a DIB and deletes the DIB when the last holder lets go. Set and
 * Drop do all the counting, and reading and creating go through them. Drawing borrows the
 * picture's palette for a device context and gives the old one back.
 */
#include "SharedDib.h"

#include "Archive.h"

void CSharedDib::Set(CDib* pDib)
{
    // Added before Drop, so that setting the DIB already held takes its count from 1 to 2 and back
    // instead of deleting it.
    if (pDib != NULL)
        pDib->AddRef();
    Drop();
    m_pDib = pDib;
}

void CSharedDib::Drop()
{
    if (m_pDib == NULL)
        return;
    m_pDib->Release();
    if (m_pDib->GetRefCount() <= 0)
        delete m_pDib;
    m_pDib = NULL;
}

void CSharedDib::SetRotation(int rotation)
{
    if (m_pDib != NULL)
        m_pDib->SetRotation(rotation);
}

void CSharedDib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pDib);
        return;
    }
    // Dropped before the read, so a read that throws leaves the holder empty.
    Drop();
    Set(static_cast<CDib*>(ar.ReadObject(RUNTIME_CLASS(CDib))));
}

void CSharedDib::Create(const std::function<void(CDib&)>& fill)
{
    CDib* pDib = new CDib;
    try {
        fill(*pDib);
    } catch (...) {
        delete pDib;
        throw;
    }
    // Set adds this holder's reference to the new DIB.
    Set(pDib);
}

#ifdef _WIN32
CPalette* CSharedDib::BeginDraw(CDC* pDC, int rotation)
{
    CPalette* pOld = NULL;
    // A picture must be present here, unlike in RealizePalette, which returns FALSE without one.
    CPalette* pPalette = m_pDib->GetPalette();
    if (pPalette != NULL) {
        pOld = pDC->SelectPalette(pPalette, TRUE);
        pDC->RealizePalette();
    }
    m_pDib->Rotate(rotation);
    return pOld;
}

void CSharedDib::EndDraw(CDC* pDC, CPalette* pOld)
{
    if (pOld != NULL)
        pDC->SelectPalette(pOld, TRUE);
}

BOOL CSharedDib::RealizePalette(CDC* pDC, BOOL bBackground, UINT* pChanged)
{
    CPalette* pPalette = m_pDib != NULL ? m_pDib->GetPalette() : NULL;
    if (pPalette == NULL)
        return FALSE;
    CPalette* pOld = pDC->SelectPalette(pPalette, bBackground);
    UINT changed = pDC->RealizePalette();
    if (pChanged != NULL)
        *pChanged = changed;
    if (pOld != NULL)
        pDC->SelectPalette(pOld, TRUE);
    return TRUE;
}
#endif
