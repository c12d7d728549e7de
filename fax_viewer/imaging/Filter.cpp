/*
 * Forwards the CFile operations to the attached file, which may itself be a filter. Attach stores
 * the file, the open flags and whether the filter deletes it; Detach gives the file back. Close
 * and Abort detach first and then end the file below. Position, length and data calls need an
 * attached file, which is only asserted.
 */
#include "Filter.h"

IMPLEMENT_DYNCREATE(CFilter, CFile)

CFilter::CFilter()
    : m_pFile(NULL), m_nOpenFlags(0), m_bAutoDelete(FALSE)
{
}

CFilter::~CFilter()
{
    // Only this level's detach: a subclass is already gone, so closing is
    // the owner's duty when a trailer must be written.
    CFile* pFile = CFilter::Detach();
    if (pFile != NULL) {
        pFile->Abort();
        if (m_bAutoDelete)
            delete pFile;
    }
}

BOOL CFilter::Attach(CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete)
{
    m_pFile = pFile;
    m_nOpenFlags = nOpenFlags;
    m_bAutoDelete = bAutoDelete;
    return TRUE;
}

// m_bAutoDelete is left standing, because the destructor and CloseAttached read it after
// detaching.
CFile* CFilter::Detach()
{
    CFile* pFile = m_pFile;
    m_pFile = NULL;
    m_nOpenFlags = 0;
    return pFile;
}

// Cause none tells the caller of Open to show no second message. An exception that is neither a
// user nor a file exception becomes generic.
void FillOpenError(CException* e, CFileException* pError)
{
    if (pError == NULL)
        return;
    if (e->IsKindOf(RUNTIME_CLASS(CUserException))) {
        pError->m_cause = CFileException::none;   // already shown to the user
    } else if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
        CFileException* fe = static_cast<CFileException*>(e);
        pError->m_cause = fe->m_cause;
        pError->m_lOsError = fe->m_lOsError;
    } else {
        pError->m_cause = CFileException::generic;
    }
}

BOOL CFilter::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    return OpenAndAttach(lpszFileName, nOpenFlags, pError, [&] {
        return Attach(&m_embeddedFile, nOpenFlags, FALSE);
    });
}

void CFilter::CloseAttached(bool abort)
{
    // The virtual Detach runs first, so a subclass can still write its trailer while the file is
    // open. With nothing attached, a repeated Close or Abort ends here.
    CFile* pFile = Detach();
    if (pFile == NULL)
        return;
    if (abort)
        pFile->Abort();
    else
        pFile->Close();
    if (m_bAutoDelete)
        delete pFile;
}

void CFilter::Close()
{
    CloseAttached(false);
}

void CFilter::Abort()
{
    CloseAttached(true);
}

DWORD CFilter::GetPosition() const
{
    ASSERT(m_pFile != NULL);
    return m_pFile->GetPosition();
}

LONG CFilter::Seek(LONG lOff, UINT nFrom)
{
    ASSERT(m_pFile != NULL);
    return m_pFile->Seek(lOff, nFrom);
}

void CFilter::SetLength(DWORD dwNewLen)
{
    ASSERT(m_pFile != NULL);
    m_pFile->SetLength(dwNewLen);
}

DWORD CFilter::GetLength() const
{
    ASSERT(m_pFile != NULL);
    return m_pFile->GetLength();
}

UINT CFilter::Read(void* lpBuf, UINT nCount)
{
    ASSERT(m_pFile != NULL);
    return m_pFile->Read(lpBuf, nCount);
}

void CFilter::Write(const void* lpBuf, UINT nCount)
{
    ASSERT(m_pFile != NULL);
    m_pFile->Write(lpBuf, nCount);
}
