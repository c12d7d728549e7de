/*
 * Wraps one system file behind the same calls on Windows and on POSIX systems, with _WIN32
 * choosing between two sets of system calls. Open sets the handle, the name and m_bCloseOnDelete;
 * Read, Write and Seek then work at the position the system keeps for that handle. Close and Abort
 * both bring the object back to its unopened state, but only Close reports an error from the
 * system. Open and GetStatus answer a failure with FALSE, while the transfer and seek calls throw
 * a CFileException that carries m_strFileName.
 */
#include "File.h"

#include "NotSupportedException.h"

#include <algorithm>
#include <cstring>

#ifndef _WIN32
#include <cerrno>
#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <climits>
#include <cstdlib>
#endif

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

#ifdef _WIN32
LONG LastError()
{
    return (LONG)::GetLastError();
}

// Goes through UINT_PTR to widen the stored 32 bits to pointer size; Windows handles have no more
// than 32 significant bits, even in 64-bit programs.
HANDLE AsHandle(UINT hFile)
{
    return (HANDLE)(UINT_PTR)hFile;
}
#endif

}

CFile::CFile() : m_hFile((UINT)hFileNull), m_bCloseOnDelete(FALSE)
{
}

// Attaches to a handle that is already open. The destructor leaves it open, as m_bCloseOnDelete is
// FALSE, and errors carry no name until SetFilePath gives one.
CFile::CFile(int hFile) : m_hFile((UINT)hFile), m_bCloseOnDelete(FALSE)
{
}

// A constructor cannot return FALSE, so the failure Open stored in e is thrown. The destructor
// does not run in that case, but Open has then left no handle to release.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile((UINT)hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort rather than Close, because an exception leaving a destructor would end the program.
    if (m_hFile != (UINT)hFileNull && m_bCloseOnDelete)
        Abort();
}

// Turns Windows separators into the ones POSIX calls need, so data\a.bin becomes data/a.bin.
// m_strFileName keeps the caller's spelling.
CString CFile::SystemPath(LPCTSTR lpszFileName)
{
    CString path(lpszFileName);
#ifndef _WIN32
    path.Replace('\\', '/');
#endif
    return path;
}

CString CFile::GetFileName() const
{
    CString path = m_strFileName;
    // The later of the two separators counts. With neither, both searches give -1 and Mid(0)
    // returns the whole name.
    int slash = (std::max)(path.ReverseFind('\\'), path.ReverseFind('/'));
    return path.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    // Searching the bare name keeps a dot in a folder from being taken for the extension. Only the
    // last dot counts: a.tar.gz gives a.tar, and .profile gives an empty title.
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot >= 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName;
}

DWORD CFile::SeekToEnd()
{
    return (DWORD)Seek(0, end);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

void CFile::Close()
{
    LONG error = m_hFile != (UINT)hFileNull ? CloseSystemFile(m_hFile) : 0;
    // The name is saved and the members are reset before anything is thrown, so after a failed
    // close the object is still unopened and the exception can name the file.
    CString name = m_strFileName;
    m_hFile = (UINT)hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    CFileException::ThrowOsError(error, name);
}

// Drops any error from the system, which lets the destructor use it. A second call finds hFileNull
// and closes nothing.
void CFile::Abort()
{
    if (m_hFile != (UINT)hFileNull)
        CloseSystemFile(m_hFile);
    m_hFile = (UINT)hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

// This class has no memory buffer to lend, so the caller gets NULL pointers and a size of 0.
UINT CFile::GetBufferPtr(UINT, UINT, void** ppBufStart, void** ppBufMax)
{
    if (ppBufStart != NULL)
        *ppBufStart = NULL;
    if (ppBufMax != NULL)
        *ppBufMax = NULL;
    return 0;
}

#ifdef _WIN32

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    // Reset first, so that a failed open leaves no handle behind; the name stays set even then.
    m_bCloseOnDelete = FALSE;
    m_hFile = (UINT)hFileNull;
    m_strFileName = lpszFileName;

    DWORD access;
    // The two low bits hold the access mode; a value without a case of its own opens for reading.
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: access = GENERIC_READ; break;
    }
    DWORD share;
    // Windows takes what others may still do, the reverse of the deny flags: shareDenyWrite leaves
    // them FILE_SHARE_READ. Without a share flag both are allowed.
    switch (nOpenFlags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    }
    SECURITY_ATTRIBUTES sa = {sizeof sa, NULL, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};
    DWORD creation = OPEN_EXISTING;
    // modeCreate alone empties an existing file; with modeNoTruncate its contents stay and only a
    // missing file is created. Without modeCreate the file must exist.
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE h = ::CreateFileA(lpszFileName, access, share, &sa, creation, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) {
        if (pException != NULL) {
            // Taken before anything else, since a later system call could replace the error code.
            pException->m_lOsError = LastError();
            pException->m_cause = CFileException::OsErrorToException(pException->m_lOsError);
            pException->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = (UINT)(UINT_PTR)h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// Gives fewer bytes than asked when the file ends first, and 0 at its end; neither is an error.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD nRead = 0;
    if (!::ReadFile(AsHandle(m_hFile), lpBuf, nCount, &nRead, NULL))
        CFileException::ThrowOsError(LastError(), m_strFileName);
    return nRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD nWritten = 0;
    if (!::WriteFile(AsHandle(m_hFile), lpBuf, nCount, &nWritten, NULL))
        CFileException::ThrowOsError(LastError(), m_strFileName);
    // WriteFile can succeed with fewer bytes than asked. There is no system error code then, so -1
    // is passed.
    if (nWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    // A value other than begin and current counts from the end.
    DWORD method = nFrom == begin ? FILE_BEGIN : nFrom == current ? FILE_CURRENT : FILE_END;
    DWORD pos = ::SetFilePointer(AsHandle(m_hFile), lOff, NULL, method);
    if (pos == (DWORD)-1)
        CFileException::ThrowOsError(LastError(), m_strFileName);
    return (LONG)pos;
}

DWORD CFile::GetPosition() const
{
    // A move by 0 from the current place reports the position without changing it.
    DWORD pos = ::SetFilePointer(AsHandle(m_hFile), 0, NULL, FILE_CURRENT);
    if (pos == (DWORD)-1)
        CFileException::ThrowOsError(LastError(), m_strFileName);
    return pos;
}

void CFile::Flush()
{
    if (m_hFile == (UINT)hFileNull)
        return;
    if (!::FlushFileBuffers(AsHandle(m_hFile)))
        CFileException::ThrowOsError(LastError(), m_strFileName);
}

// Returns the error instead of throwing, so that Close can raise it and Abort can ignore it.
LONG CFile::CloseSystemFile(UINT hFile)
{
    return ::CloseHandle(AsHandle(hFile)) ? 0 : LastError();
}

// The caller owns the new object. It has a handle of its own to close, but both handles share one
// file position, so reading through one moves the other.
CFile* CFile::Duplicate() const
{
    CFile* pFile = new CFile();
    HANDLE hDup;
    if (!::DuplicateHandle(::GetCurrentProcess(), AsHandle(m_hFile), ::GetCurrentProcess(), &hDup, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        delete pFile;
        CFileException::ThrowOsError(LastError(), m_strFileName);
    }
    pFile->m_hFile = (UINT)(UINT_PTR)hDup;
    pFile->m_bCloseOnDelete = m_bCloseOnDelete;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

// LockFile does not wait: a range already locked through another handle fails at once.
void CFile::LockRange(DWORD dwPos, DWORD dwCount)
{
    if (!::LockFile(AsHandle(m_hFile), dwPos, 0, dwCount, 0))
        CFileException::ThrowOsError(LastError(), m_strFileName);
}

// The range must match one given to LockRange; Windows does not release part of a lock.
void CFile::UnlockRange(DWORD dwPos, DWORD dwCount)
{
    if (!::UnlockFile(AsHandle(m_hFile), dwPos, 0, dwCount, 0))
        CFileException::ThrowOsError(LastError(), m_strFileName);
}

void CFile::SetLength(DWORD dwNewLen)
{
    // SetEndOfFile cuts or extends at the current position, so the file position ends up at the
    // new length.
    Seek((LONG)dwNewLen, begin);
    if (!::SetEndOfFile(AsHandle(m_hFile)))
        CFileException::ThrowOsError(LastError(), m_strFileName);
}

DWORD CFile::GetLength() const
{
    ::SetLastError(NO_ERROR);   // INVALID_FILE_SIZE is also a real size
    DWORD size = ::GetFileSize(AsHandle(m_hFile), NULL);
    if (size == INVALID_FILE_SIZE && ::GetLastError() != NO_ERROR)
        CFileException::ThrowOsError(LastError(), m_strFileName);
    return size;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // MoveFileA fails when the new name already exists, so nothing is overwritten.
    if (!::MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(LastError(), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (!::DeleteFileA(lpszFileName))
        CFileException::ThrowOsError(LastError(), lpszFileName);
}

namespace {

void FillStatus(const WIN32_FIND_DATAA& data, LPCTSTR fullName, CFileStatus& rStatus)
{
    rStatus.m_attribute = (BYTE)(data.dwFileAttributes & 0xFF);
    rStatus.m_size = (LONG)data.nFileSizeLow;
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    // Some file systems keep no creation or access time; the last write time stands in for a zero
    // one.
    if (rStatus.m_ctime.GetTime() == 0)
        rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0)
        rStatus.m_atime = rStatus.m_mtime;
    lstrcpynA(rStatus.m_szFullName, fullName, _MAX_PATH);
}

}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    lstrcpynA(rStatus.m_szFullName, m_strFileName, _MAX_PATH);
    // An unopened object still succeeds, with just the name filled in. That name is the one given
    // to Open or SetFilePath, not a full path.
    if (m_hFile == (UINT)hFileNull)
        return TRUE;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(AsHandle(m_hFile), &info))
        return FALSE;
    rStatus.m_attribute = (BYTE)(info.dwFileAttributes & 0xFF);
    rStatus.m_size = (LONG)info.nFileSizeLow;
    rStatus.m_ctime = CTime(info.ftCreationTime);
    rStatus.m_atime = CTime(info.ftLastAccessTime);
    rStatus.m_mtime = CTime(info.ftLastWriteTime);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    char fullName[_MAX_PATH];
    if (::GetFullPathNameA(lpszFileName, _MAX_PATH, fullName, NULL) == 0)
        return FALSE;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(lpszFileName, &data);
    if (hFind == INVALID_HANDLE_VALUE) {
        // A drive root or a path ending in a separator is no search pattern.
        DWORD attributes = ::GetFileAttributesA(lpszFileName);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return FALSE;
        // Only the attributes and the name are known here; size and times keep the values of a
        // fresh CFileStatus.
        rStatus = CFileStatus();
        rStatus.m_attribute = (BYTE)(attributes & 0xFF);
        lstrcpynA(rStatus.m_szFullName, fullName, _MAX_PATH);
        return TRUE;
    }
    ::FindClose(hFind);
    FillStatus(data, fullName, rStatus);
    return TRUE;
}

#else  // native

namespace {

int Fd(UINT hFile)
{
    return (int)hFile;
}

// The cause Windows gives for an open error: a missing folder on the way
// is a bad path there, not a missing file.
int OpenCause(int error, const CString& path)
{
    if (error == ENOENT) {
        // Opening data/new/a.bin when data/new is missing gives badPath; if the folder exists,
        // ENOENT is mapped as usual. A name without a folder, or directly under the root, skips
        // the check.
        int slash = path.ReverseFind('/');
        struct stat st;
        if (slash > 0 && ::stat(path.Left(slash), &st) != 0)
            return CFileException::badPath;
    }
    return CFileException::ErrnoToException(error);
}

// Reading or writing against the file's access mode is access denied on
// Windows; the descriptor answers EBADF.
[[noreturn]] void ThrowTransferError(int error, const CString& fileName)
{
    if (error == EBADF)
        AfxThrowFileException(CFileException::accessDenied, error, fileName);
    CFileException::ThrowErrno(error, fileName);
    // Keeps the [[noreturn]] promise should ThrowErrno come back.
    AfxThrowFileException(CFileException::generic, error, fileName);
}

}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    m_bCloseOnDelete = FALSE;
    m_hFile = (UINT)hFileNull;
    m_strFileName = lpszFileName;

    int flags;
    switch (nOpenFlags & 3) {
    case modeWrite: flags = O_WRONLY; break;
    case modeReadWrite: flags = O_RDWR; break;
    default: flags = O_RDONLY; break;
    }
    // Without O_TRUNC an existing file keeps its contents; without O_CREAT a missing one is an
    // error.
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? 0 : O_TRUNC);
    if (nOpenFlags & modeNoInherit)
        flags |= O_CLOEXEC;

    CString path = SystemPath(lpszFileName);
    // The process's umask takes its bits away from 0666.
    int fd = ::open(path, flags, 0666);
    struct stat st;
    // open accepts a directory for reading, so the check has to follow it.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        // Windows refuses to open a directory as a file.
        ::close(fd);
        fd = -1;
        // Set after close, which may change errno; the code below reports this value.
        errno = EACCES;
    }
    if (fd < 0) {
        if (pException != NULL) {
            // Saved before OpenCause, whose stat call may overwrite errno.
            pException->m_lOsError = errno;
            pException->m_cause = OpenCause(errno, path);
            pException->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = (UINT)fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// One read may return less than asked before the end of the file, so the loop goes on until nCount
// is reached or read gives 0. With 60 bytes left, a request for 100 returns 60.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    UINT total = 0;
    while (total < nCount) {
        ssize_t n = ::read(Fd(m_hFile), (char*)lpBuf + total, nCount - total);
        if (n < 0) {
            // A signal came before any byte was moved, so the same remainder is asked for again.
            if (errno == EINTR)
                continue;
            ThrowTransferError(errno, m_strFileName);
        }
        if (n == 0)
            break;
        total += (UINT)n;
    }
    return total;
}

// Continues after a partial write from the first byte not yet taken. When it throws, earlier parts
// may already be in the file.
void CFile::Write(const void* lpBuf, UINT nCount)
{
    UINT total = 0;
    while (total < nCount) {
        ssize_t n = ::write(Fd(m_hFile), (const char*)lpBuf + total, nCount - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowTransferError(errno, m_strFileName);
        }
        // No progress on a non-empty request would loop forever, so it is reported as a full disk.
        if (n == 0)
            AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
        total += (UINT)n;
    }
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek(Fd(m_hFile), (off_t)lOff, whence);
    if (pos < 0) {
        // lseek answers EINVAL for a target before the start of the file, such as -1 from begin.
        if (errno == EINVAL)
            AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
        CFileException::ThrowErrno(errno, m_strFileName);
    }
    // The result must fit the signed return type; the system's position has already moved when
    // this throws.
    if (pos > (off_t)LONG_MAX)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    return (LONG)pos;
}

DWORD CFile::GetPosition() const
{
    off_t pos = ::lseek(Fd(m_hFile), 0, SEEK_CUR);
    if (pos < 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return (DWORD)pos;
}

void CFile::Flush()
{
    if (m_hFile == (UINT)hFileNull)
        return;
    // EINVAL and EROFS mean that the descriptor, such as a pipe, does not support syncing, so they
    // do not count as failures.
    if (::fsync(Fd(m_hFile)) != 0 && errno != EINVAL && errno != EROFS)
        CFileException::ThrowErrno(errno, m_strFileName);
}

LONG CFile::CloseSystemFile(UINT hFile)
{
    return ::close(Fd(hFile)) == 0 ? 0 : errno;
}

CFile* CFile::Duplicate() const
{
    int fd = ::dup(Fd(m_hFile));
    if (fd < 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    // This constructor leaves m_bCloseOnDelete FALSE, so the source's setting is copied
    // afterwards. As with any dup, the two descriptors share one file position.
    CFile* pFile = new CFile(fd);
    pFile->m_bCloseOnDelete = m_bCloseOnDelete;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

// F_SETLK fails at once instead of waiting. The lock belongs to the process: it does not hold off
// another CFile in the same program, and closing any descriptor of the file drops it. A write lock
// needs a file open for writing.
void CFile::LockRange(DWORD dwPos, DWORD dwCount)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = (off_t)dwPos;
    lock.l_len = (off_t)dwCount;
    if (::fcntl(Fd(m_hFile), F_SETLK, &lock) != 0)
        AfxThrowFileException(CFileException::lockViolation, errno, m_strFileName);
}

void CFile::UnlockRange(DWORD dwPos, DWORD dwCount)
{
    struct flock lock = {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = (off_t)dwPos;
    lock.l_len = (off_t)dwCount;
    if (::fcntl(Fd(m_hFile), F_SETLK, &lock) != 0)
        AfxThrowFileException(CFileException::lockViolation, errno, m_strFileName);
}

// Leaves the file position where it was, unlike the Windows branch; added bytes read as zeros.
void CFile::SetLength(DWORD dwNewLen)
{
    if (::ftruncate(Fd(m_hFile), (off_t)dwNewLen) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
}

DWORD CFile::GetLength() const
{
    struct stat st;
    if (::fstat(Fd(m_hFile), &st) != 0)
        CFileException::ThrowErrno(errno, m_strFileName);
    return (DWORD)st.st_size;
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    CString newPath = SystemPath(lpszNewName);
    struct stat st;
    // As on Windows, renaming onto an existing file is refused.
    if (::stat(newPath, &st) == 0)
        AfxThrowFileException(CFileException::accessDenied, EEXIST, lpszOldName);
    // Errors are reported under the old name, in the caller's spelling.
    if (std::rename(SystemPath(lpszOldName), newPath) != 0)
        CFileException::ThrowErrno(errno, lpszOldName);
}

// Removes the name only; a file still open somewhere keeps its data until the last descriptor is
// closed.
void CFile::Remove(LPCTSTR lpszFileName)
{
    if (::unlink(SystemPath(lpszFileName)) != 0)
        CFileException::ThrowErrno(errno, lpszFileName);
}

namespace {

void FillStatus(const struct stat& st, LPCTSTR fullName, CFileStatus& rStatus)
{
    rStatus.m_ctime = CTime(st.st_ctime);
    rStatus.m_mtime = CTime(st.st_mtime);
    rStatus.m_atime = CTime(st.st_atime);
    rStatus.m_size = (LONG)st.st_size;
    rStatus.m_attribute = S_ISDIR(st.st_mode) ? CFile::directory : 0;
    // Only the owner's write bit decides: mode 0444 is marked readOnly, mode 0644 is not.
    if (!(st.st_mode & S_IWUSR))
        rStatus.m_attribute |= CFile::readOnly;
    std::snprintf(rStatus.m_szFullName, _MAX_PATH, "%s", fullName);
}

}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    std::snprintf(rStatus.m_szFullName, _MAX_PATH, "%s", (LPCTSTR)m_strFileName);
    if (m_hFile == (UINT)hFileNull)
        return TRUE;
    struct stat st;
    if (::fstat(Fd(m_hFile), &st) != 0)
        return FALSE;
    FillStatus(st, m_strFileName, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    CString path = SystemPath(lpszFileName);
    struct stat st;
    if (::stat(path, &st) != 0)
        return FALSE;
    char fullName[PATH_MAX];
    // realpath gives an absolute name with symbolic links resolved, matching stat, which also
    // follows links. If it fails, the converted path is used as it stands.
    if (::realpath(path, fullName) == NULL)
        std::snprintf(fullName, sizeof fullName, "%s", (LPCTSTR)path);
    FillStatus(st, fullName, rStatus);
    return TRUE;
}

#endif
