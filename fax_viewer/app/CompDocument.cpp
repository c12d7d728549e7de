/*
 * Creates, opens and saves a document through a transacted root storage, so changes stay out of
 * the file until the root is committed. The document handlers choose or swap the root, then
 * LoadFromStorage or SaveToStorage moves the contents through a stream and an archive. Failures
 * travel back as exceptions to the handlers, which put the root in order and report them. With
 * m_bCompoundFile off and no root, the handlers fall back to plain CDocument files; with it off
 * and a root present, they use that root and pass exceptions on to the caller.
 */
#include "CompDocument.h"

#include "CompDocResources.h"
#include "OleStreamFile.h"

#include <string>

IMPLEMENT_DYNAMIC(CCompDocument, CDocument)

namespace {

const char kContents[] = "Contents";

// An ANSI path as the wide string the storage functions take.
std::wstring Wide(LPCTSTR lpsz)
{
    // A length of -1 makes the count include the ending zero, so the string is one longer than the
    // path and is meant to be read through c_str(). A failed conversion yields an empty path.
    int n = ::MultiByteToWideChar(CP_ACP, 0, lpsz, -1, NULL, 0);
    std::wstring out(n > 0 ? size_t(n) : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpsz, -1, &out[0], n);
    return out;
}

std::string FullPath(LPCTSTR lpsz)
{
    char buffer[MAX_PATH];
    DWORD n = ::GetFullPathNameA(lpsz, MAX_PATH, buffer, NULL);
    // When the buffer is too small the call returns the size it needs, so a result of MAX_PATH or
    // more counts as a failure too and the path is used as given.
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string(lpsz);
}

}  // namespace

CCompDocument::CCompDocument()
    : m_bCompoundFile(TRUE), m_lpRootStg(NULL), m_bSameAsLoad(TRUE), m_bRemember(TRUE)
{
}

CCompDocument::~CCompDocument()
{
    ReleaseRootStorage();
}

// Clearing the pointer makes a repeated call harmless. Releasing a transacted root drops whatever
// was not committed.
void CCompDocument::ReleaseRootStorage()
{
    if (m_lpRootStg != NULL) {
        m_lpRootStg->Release();
        m_lpRootStg = NULL;
    }
}

BOOL CCompDocument::IsSamePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // Relative paths are completed from the current directory first, so the answer for such a path
    // depends on that directory at the time of the call.
    return ::lstrcmpiA(FullPath(lpszPath1).c_str(), FullPath(lpszPath2).c_str()) == 0;
}

// A report that fails itself is dropped: the open or save has failed anyway.
void CCompDocument::ReportAndDelete(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    try {
        ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
    } catch (CException* inner) {
        inner->Delete();
    }
    // The exception is used up here; callers must not touch or rethrow it afterwards.
    e->Delete();
}

BOOL CCompDocument::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    if (!m_bCompoundFile)
        return TRUE;
    ReleaseRootStorage();
    LPSTORAGE lpStorage = NULL;
    // A null name lets the system pick a temporary file, which the delete-on-release flag removes
    // along with the last reference.
    SCODE sc = ::StgCreateDocfile(NULL,
                                  STGM_DELETEONRELEASE | STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE |
                                      STGM_READWRITE,
                                  0, &lpStorage);
    if (FAILED(sc)) {
        AfxMessageBox(sc == STG_E_INVALIDFLAG ? IDP_NO_FILE_SHARING : IDP_NO_STRUCTURED_STORAGE, MB_OK, 0);
        return FALSE;
    }
    m_lpRootStg = lpStorage;
    return TRUE;
}

BOOL CCompDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    if (!m_bCompoundFile && m_lpRootStg == NULL)
        return CDocument::OnOpenDocument(lpszPathName);
    DeleteContents();
    if (m_bCompoundFile)
        ReleaseRootStorage();
    // The document counts as modified while it is being read, and the mark is taken off once
    // LoadFromStorage has come back without an exception.
    SetModifiedFlag(TRUE);
    try {
        if (m_lpRootStg == NULL) {
            std::wstring path = Wide(lpszPathName);
            LPSTORAGE lpStorage = NULL;
            // Write access is tried first. If that is refused, the second attempt asks for reading
            // alone, so a write-protected file can still be viewed; the error reported is that of
            // the second attempt.
            SCODE sc = ::StgOpenStorage(path.c_str(), NULL, STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                        NULL, 0, &lpStorage);
            if (FAILED(sc))
                sc = ::StgOpenStorage(path.c_str(), NULL, STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READ, NULL,
                                      0, &lpStorage);
            if (FAILED(sc))
                AfxThrowOleException(sc);
            m_lpRootStg = lpStorage;
        }
        LoadFromStorage();
        SetModifiedFlag(FALSE);
        return TRUE;
    } catch (CException* e) {
        // A failed load may leave half of the contents behind, so these are cleared and the root
        // is let go before the error is reported or passed on.
        DeleteContents();
        ReleaseRootStorage();
        if (!m_bCompoundFile)
            throw;
        ReportAndDelete(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
}

BOOL CCompDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!m_bCompoundFile && m_lpRootStg == NULL)
        return CDocument::OnSaveDocument(lpszPathName);
    // The comparison has to come before the save, while GetPathName still gives the old name. It
    // decides whether the present root is written again or a new file is created.
    if (m_bCompoundFile)
        m_bSameAsLoad = IsSamePath(GetPathName(), lpszPathName);
    LPSTORAGE lpPrevious = NULL;
    BOOL bResult = FALSE;
    try {
        if (m_bCompoundFile && !m_bSameAsLoad) {
            // The old root is set aside and not released, because a failure later in the save has
            // to bring it back.
            lpPrevious = m_lpRootStg;
            m_lpRootStg = NULL;
            std::wstring path = Wide(lpszPathName);
            LPSTORAGE lpStorage = NULL;
            SCODE sc = ::StgCreateDocfile(path.c_str(),
                                          STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0,
                                          &lpStorage);
            if (FAILED(sc))
                AfxThrowOleException(sc);
            m_lpRootStg = lpStorage;
        }
        SaveToStorage(NULL);
        if (m_bCompoundFile) {
            // With m_bRemember off the save is just a copy: the document stays modified, the new
            // file's root is released and the old root is taken up again. With it on, the new root
            // stays and the old one is released.
            if (m_bRemember)
                SetModifiedFlag(FALSE);
            if (!m_bSameAsLoad) {
                if (m_bRemember) {
                    if (lpPrevious != NULL)
                        lpPrevious->Release();
                } else {
                    ReleaseRootStorage();
                    m_lpRootStg = lpPrevious;
                }
                lpPrevious = NULL;
            }
        }
        bResult = TRUE;
    } catch (CException* e) {
        // Undoes the swap. If creating the file failed there is no new root and the release does
        // nothing; otherwise the new root is dropped before the old one returns.
        if (lpPrevious != NULL) {
            ReleaseRootStorage();
            m_lpRootStg = lpPrevious;
        }
        if (!m_bCompoundFile) {
            m_bSameAsLoad = m_bRemember = TRUE;
            throw;
        }
        ReportAndDelete(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        bResult = FALSE;
    }
    // Both flags hold for a single save and go back to their defaults whether it worked or not.
    m_bSameAsLoad = TRUE;
    m_bRemember = TRUE;
    return bResult;
}

// The base class would delete the document when m_bAutoDelete is set, and the root could then no
// longer be released through it. The flag is therefore held back, the root released, and the
// deletion done here as the last step.
void CCompDocument::OnCloseDocument()
{
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    CDocument::OnCloseDocument();
    ReleaseRootStorage();
    if (bAutoDelete)
        delete this;
}

void CCompDocument::SaveToStorage(CObject* pObject)
{
    COleStreamFile file;
    CFileException fe;
    if (!file.CreateStream(m_lpRootStg, kContents,
                           CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &fe))
        AfxThrowFileException(fe.m_cause, fe.m_lOsError);
    // bNoFlushOnDelete keeps the archive's destructor from writing its buffer when an exception
    // unwinds this function.
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
    ar.m_pDocument = this;
    try {
        if (pObject != NULL)
            pObject->Serialize(ar);
        else
            Serialize(ar);
        // The order matters: closing the archive writes its buffer into the stream, closing the
        // stream ends the writing, and the commit then makes the result permanent.
        // STGC_ONLYIFCURRENT makes the commit fail if someone else has changed the storage since
        // it was opened.
        ar.Close();
        file.Close();
        SCODE sc = m_lpRootStg->Commit(STGC_ONLYIFCURRENT);
        if (FAILED(sc))
            AfxThrowOleException(sc);
    } catch (...) {
        // Abort closes without throwing, so the first exception is the one that reaches the
        // caller.
        file.Abort();
        ar.Abort();
        throw;
    }
}

void CCompDocument::LoadFromStorage()
{
    COleStreamFile file;
    CFileException fe;
    if (!file.OpenStream(m_lpRootStg, kContents, CFile::modeReadWrite | CFile::shareExclusive, &fe))
        AfxThrowFileException(fe.m_cause, fe.m_lOsError);
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    ar.m_pDocument = this;
    try {
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (...) {
        file.Abort();
        // Objects read before the failure are removed here, so a caller other than OnOpenDocument
        // does not meet a half-read document either.
        DeleteContents();
        ar.Abort();
        throw;
    }
}
