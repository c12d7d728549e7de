/*
 * Carries the CFile operations over to an IStream and holds one reference to it. Opening and
 * creating first drop the stream held before, then hand the outcome to TakeOpened, which either
 * fills the caller's exception object or adopts the new stream with its name. Operations on the
 * data begin with CheckOpen, so a closed file throws, and a failed HRESULT leaves through
 * ThrowScode as a CFileException. Abort is where the reference is released; Close, Attach and the
 * destructor go through it, and the object can be opened again afterwards.
 */
#include "OleStreamFile.h"

#include "NotSupportedException.h"

#include <vector>

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {

// Stream and storage names are wide strings to OLE.
std::vector<WCHAR> WideName(LPCTSTR lpsz)
{
    // A length of -1 makes the count include the terminating null, so "abc" gives 4 and the buffer
    // ends properly. If the conversion fails, the result is a single null character, an empty
    // name.
    int n = ::MultiByteToWideChar(CP_ACP, 0, lpsz, -1, NULL, 0);
    std::vector<WCHAR> wide(n > 0 ? n : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, lpsz, -1, wide.data(), n);
    return wide;
}

// CFile flags that have no storage meaning.
const DWORD kNonStorageFlags = CFile::typeText | CFile::typeBinary | CFile::modeNoTruncate | CFile::modeNoInherit;

void FillError(CFileException* pError, SCODE sc, LPCTSTR lpszName)
{
    // The exception object is optional; a caller without one learns of the failure only from the
    // FALSE result.
    if (pError == NULL)
        return;
    pError->m_cause = COleStreamFile::CauseFromScode(sc);
    pError->m_lOsError = sc;
    pError->m_strFileName = lpszName;
}

}

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream)
{
    // The reference passed in is taken over without an AddRef, so the caller must not release it
    // as well.
    m_bCloseOnDelete = lpStream != NULL;
}

COleStreamFile::~COleStreamFile()
{
    if (m_lpStream != NULL && m_bCloseOnDelete)
        Abort();
}

// Many storage codes share one cause, so the exact HRESULT is kept beside it in m_lOsError. Codes
// not listed, success codes other than S_OK among them, come out as generic.
int COleStreamFile::CauseFromScode(SCODE sc)
{
    switch (sc) {
    case S_OK: return CFileException::none;
    case STG_E_FILENOTFOUND:
    case STG_E_PATHNOTFOUND: return CFileException::fileNotFound;
    case STG_E_INVALIDNAME: return CFileException::badPath;
    case STG_E_TOOMANYOPENFILES: return CFileException::tooManyOpenFiles;
    case STG_E_ACCESSDENIED:
    case STG_E_INVALIDFUNCTION: return CFileException::accessDenied;
    case STG_E_INVALIDHANDLE:
    case STG_E_INVALIDHEADER:
    case STG_E_OLDFORMAT:
    case STG_E_OLDDLL:
    case STG_E_DOCFILECORRUPT: return CFileException::invalidFile;
    case STG_E_SEEKERROR: return CFileException::badSeek;
    case STG_E_WRITEFAULT:
    case STG_E_READFAULT: return CFileException::hardIO;
    case STG_E_SHAREVIOLATION: return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION: return CFileException::lockViolation;
    case STG_E_MEDIUMFULL: return CFileException::diskFull;
    default: return CFileException::generic;
    }
}

void COleStreamFile::ThrowScode(SCODE sc) const
{
    AfxThrowFileException(CauseFromScode(sc), sc, m_strStreamName);
}

void COleStreamFile::CheckOpen() const
{
    // There is no HRESULT to report for a closed file, so the OS error is -1.
    if (m_lpStream == NULL)
        AfxThrowFileException(CFileException::generic, -1, m_strStreamName);
}

void COleStreamFile::Attach(LPSTREAM lpStream)
{
    Abort();
    m_lpStream = lpStream;
    m_bCloseOnDelete = lpStream != NULL;
}

LPSTREAM COleStreamFile::Detach()
{
    // The pointer is cleared without a Release: the count stays as it was, the caller now owes
    // that release, and the destructor finds nothing to do.
    LPSTREAM lpStream = m_lpStream;
    m_lpStream = NULL;
    m_bCloseOnDelete = FALSE;
    m_strStreamName.Empty();
    return lpStream;
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                CFileException* pError)
{
    // The old stream goes before the new one is tried, so a failed open leaves the file closed
    // rather than on its former stream.
    Abort();
    std::vector<WCHAR> name = WideName(lpszStreamName);
    LPSTREAM lpStream = NULL;
    // An existing stream is wanted, so modeCreate is masked out along with the flags storage does
    // not know: 0x1012 reaches the storage as 0x12.
    SCODE sc = lpStorage->OpenStream(name.data(), NULL, nOpenFlags & ~kNonStorageFlags & ~(DWORD)modeCreate, 0,
                                     &lpStream);
    return TakeOpened(sc, lpStream, lpszStreamName, pError);
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError)
{
    Abort();
    std::vector<WCHAR> name = WideName(lpszStreamName);
    LPSTREAM lpStream = NULL;
    // Here modeCreate stays in; as STGM_CREATE it lets the new stream replace one of the same
    // name.
    SCODE sc = lpStorage->CreateStream(name.data(), nOpenFlags & ~kNonStorageFlags, 0, 0, &lpStream);
    return TakeOpened(sc, lpStream, lpszStreamName, pError);
}

BOOL COleStreamFile::TakeOpened(SCODE sc, LPSTREAM lpStream, LPCTSTR lpszStreamName, CFileException* pError)
{
    if (FAILED(sc)) {
        FillError(pError, sc, lpszStreamName);
        return FALSE;
    }
    // Attach empties the name through Abort, so the name has to be set after it. A memory stream
    // passes NULL and stays nameless.
    Attach(lpStream);
    if (lpszStreamName != NULL)
        m_strStreamName = lpszStreamName;
    return TRUE;
}

BOOL COleStreamFile::CreateMemoryStream(CFileException* pError)
{
    Abort();
    LPSTREAM lpStream = NULL;
    // TRUE ties the global memory to the stream: it is freed with the last release, and no one
    // here keeps its handle.
    SCODE sc = ::CreateStreamOnHGlobal(NULL, TRUE, &lpStream);
    return TakeOpened(sc, lpStream, NULL, pError);
}

BOOL COleStreamFile::Open(LPCTSTR, UINT, CFileException*)
{
    // A stream is opened on its storage, never by a path.
    AfxThrowNotSupportedException();
}

DWORD COleStreamFile::GetPosition() const
{
    CheckOpen();
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER pos = {};
    // A move of zero from the current place changes nothing and reports where the pointer stands.
    SCODE sc = m_lpStream->Seek(zero, STREAM_SEEK_CUR, &pos);
    if (FAILED(sc))
        ThrowScode(sc);
    return pos.LowPart;
}

CFile* COleStreamFile::Duplicate() const
{
    CheckOpen();
    LPSTREAM lpClone = NULL;
    SCODE sc = m_lpStream->Clone(&lpClone);
    if (FAILED(sc))
        ThrowScode(sc);
    // The clone comes with a reference of its own, which the new object takes over. The caller
    // owns the object and must delete it.
    COleStreamFile* pFile = new COleStreamFile(lpClone);
    pFile->m_strStreamName = m_strStreamName;
    return pFile;
}

LONG COleStreamFile::Seek(LONG lOff, UINT nFrom)
{
    CheckOpen();
    LARGE_INTEGER move;
    // The signed offset is widened with its sign, so -10 from the end lands ten bytes before it.
    move.QuadPart = lOff;
    ULARGE_INTEGER pos = {};
    // An origin other than begin or current is treated as the end.
    DWORD origin = nFrom == begin ? STREAM_SEEK_SET : nFrom == current ? STREAM_SEEK_CUR : STREAM_SEEK_END;
    SCODE sc = m_lpStream->Seek(move, origin, &pos);
    if (FAILED(sc))
        ThrowScode(sc);
    return (LONG)pos.LowPart;
}

void COleStreamFile::SetLength(DWORD dwNewLen)
{
    CheckOpen();
    ULARGE_INTEGER size;
    size.QuadPart = dwNewLen;
    SCODE sc = m_lpStream->SetSize(size);
    if (FAILED(sc))
        ThrowScode(sc);
}

DWORD COleStreamFile::GetLength() const
{
    CheckOpen();
    STATSTG stat = {};
    // Without STATFLAG_NONAME the stream would allocate a name string that had to be freed here.
    SCODE sc = m_lpStream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(sc))
        ThrowScode(sc);
    return stat.cbSize.LowPart;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount)
{
    CheckOpen();
    ULONG nRead = 0;
    SCODE sc = m_lpStream->Read(lpBuf, nCount, &nRead);
    if (FAILED(sc))
        ThrowScode(sc);
    // Fewer bytes than asked for is no error; at the end of the stream the count is 0.
    return nRead;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount)
{
    CheckOpen();
    ULONG nWritten = 0;
    SCODE sc = m_lpStream->Write(lpBuf, nCount, &nWritten);
    if (FAILED(sc))
        ThrowScode(sc);
    // A stream may report success yet store less. That is raised as a full disk, so callers need
    // not check a count.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strStreamName);
}

void COleStreamFile::LockRange(DWORD dwPos, DWORD dwCount)
{
    CheckOpen();
    ULARGE_INTEGER offset, count;
    offset.QuadPart = dwPos;
    count.QuadPart = dwCount;
    // A stream without locking answers STG_E_INVALIDFUNCTION, which CauseFromScode turns into
    // accessDenied. UnlockRange must name the same range and lock type.
    SCODE sc = m_lpStream->LockRegion(offset, count, LOCK_EXCLUSIVE);
    if (FAILED(sc))
        ThrowScode(sc);
}

void COleStreamFile::UnlockRange(DWORD dwPos, DWORD dwCount)
{
    CheckOpen();
    ULARGE_INTEGER offset, count;
    offset.QuadPart = dwPos;
    count.QuadPart = dwCount;
    SCODE sc = m_lpStream->UnlockRegion(offset, count, LOCK_EXCLUSIVE);
    if (FAILED(sc))
        ThrowScode(sc);
}

void COleStreamFile::Abort()
{
    // Harmless on a closed file, which is why the open functions can call it unconditionally.
    if (m_lpStream != NULL)
        m_lpStream->Release();
    m_lpStream = NULL;
    m_bCloseOnDelete = FALSE;
    m_strStreamName.Empty();
}

void COleStreamFile::Flush()
{
    CheckOpen();
    // Unlike Close, this reports a failed commit by throwing.
    SCODE sc = m_lpStream->Commit(STGC_DEFAULT);
    if (FAILED(sc))
        ThrowScode(sc);
}

void COleStreamFile::Close()
{
    // A stream's changes reach its storage when the storage commits; the
    // release itself cannot fail.
    Abort();
}
