/*
 * Puts a C run-time stream on top of the handle that CFile opens. Open lets the base class open
 * the file, derives a mode string from the same flags and wraps the handle in m_pStream, through
 * which reading, writing and seeking then go. Operations left to the base class flush the stream
 * first, since it holds bytes the file has not received. Failures are thrown as file exceptions,
 * except in Open, which returns FALSE, and Abort, which ignores them.
 */
#include "StdioFile.h"

#include "NotSupportedException.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL)
{
}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream)
{
#ifdef _WIN32
    // m_hFile holds the system handle on Windows and the file descriptor elsewhere.
    m_hFile = (UINT)_get_osfhandle(_fileno(pOpenStream));
#else
    m_hFile = (UINT)fileno(pOpenStream);
#endif
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL)
{
    CFileException e;
    // Open reports into a local exception object, whose details are then thrown as a new one.
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // Abort is used rather than Close because Close can throw, which a destructor must not do.
    if (m_pStream != NULL && m_bCloseOnDelete)
        Abort();
}

// The C run-time's mode string for CFile flags: "r", "w", "a" and so on, with
// "b" for typeBinary ("t", the default, only matters on Windows).
static void StreamMode(UINT nOpenFlags, char* mode)
{
    char* p = mode;
    if (nOpenFlags & CFile::modeCreate) {
        if (nOpenFlags & CFile::modeNoTruncate)
            *p++ = 'a';
        else
            *p++ = 'w';
    } else if (nOpenFlags & CFile::modeWrite) {
        *p++ = 'a';
    } else {
        *p++ = 'r';
    }
    // '+' where the letter alone would not give the access asked for.
    bool readOnlyLetter = mode[0] == 'r';
    // modeCreate with modeReadWrite gives "w+", since "w" alone cannot read; modeWrite alone stays
    // "a"; modeReadWrite without modeCreate gives "r+".
    if ((readOnlyLetter && (nOpenFlags & CFile::modeReadWrite)) ||
        (!readOnlyLetter && !(nOpenFlags & CFile::modeWrite)))
        *p++ = '+';
    *p++ = (nOpenFlags & CFile::typeBinary) ? 'b' : 't';
    *p = '\0';
#ifndef _WIN32
    if (p[-1] == 't')
        p[-1] = '\0';
#endif
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    m_pStream = NULL;
    // The descriptor comes from CFile (modes, share modes, '\\' in paths);
    // the stream is then made on it.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pException))
        return FALSE;
    char mode[8];
    StreamMode(nOpenFlags, mode);
#ifdef _WIN32
    int fdFlags = (nOpenFlags & typeBinary) ? _O_BINARY : _O_TEXT;
    if (mode[0] == 'a')
        fdFlags |= _O_APPEND;
    if ((nOpenFlags & 3) == modeRead)
        fdFlags |= _O_RDONLY;
    // The new descriptor takes over the system handle, so closing the descriptor, or later the
    // stream, closes the handle too.
    int fd = _open_osfhandle((intptr_t)m_hFile, fdFlags);
    if (fd != -1)
        m_pStream = _fdopen(fd, mode);
    if (m_pStream == NULL && fd != -1)
        _close(fd);
#else
    m_pStream = fdopen((int)m_hFile, mode);
    if (m_pStream == NULL)
        ::close((int)m_hFile);
#endif
    // The handle is already given up here, so the members are put back to the closed state before
    // FALSE is returned.
    if (m_pStream == NULL) {
        int error = errno;
        m_hFile = (UINT)hFileNull;
        m_bCloseOnDelete = FALSE;
        if (pException != NULL) {
            pException->m_cause = CFileException::ErrnoToException(error);
            pException->m_lOsError = error;
            pException->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    size_t nRead = std::fread(lpBuf, 1, nCount, m_pStream);
    // A count of 0 is thrown only when the stream reports an error; at the end of the file it is
    // simply returned. A short read is returned as it is.
    if (nRead == 0 && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        AfxThrowFileException(CFileException::generic, errno, m_strFileName);
    }
    return (UINT)nRead;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount) {
        std::clearerr(m_pStream);
        AfxThrowFileException(CFileException::ErrnoToException(errno), errno, m_strFileName);
    }
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (std::fputs(lpsz, m_pStream) == EOF) {
        std::clearerr(m_pStream);
        AfxThrowFileException(CFileException::diskFull, errno, m_strFileName);
    }
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (nMax == 0)
        return NULL;
    LPTSTR result = std::fgets(lpsz, (int)nMax, m_pStream);
    if (result == NULL && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        AfxThrowFileException(CFileException::generic, errno, m_strFileName);
    }
    return result;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    char buffer[256];
    BOOL any = FALSE;
    // Each pass takes up to 255 characters, so a line of 300 arrives as 255 and then 45 with its
    // "\n", and is joined in rString.
    while (ReadString(buffer, sizeof buffer) != NULL) {
        any = TRUE;
        size_t length = std::strlen(buffer);
        if (length > 0 && buffer[length - 1] == '\n') {
            buffer[--length] = '\0';
            if (length > 0 && buffer[length - 1] == '\r')
                buffer[--length] = '\0';
            rString += buffer;
            return TRUE;
        }
        rString += buffer;
    }
    // Reached at the end of the file: TRUE if a last line without a line end was read, FALSE if
    // nothing was. An empty line returns TRUE above, with an empty string.
    return any;
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom)
{
    // Any value other than begin and current is taken as the end of the file.
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    if (std::fseek(m_pStream, lOff, whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return (LONG)std::ftell(m_pStream);
}

DWORD CStdioFile::GetPosition() const
{
    long pos = std::ftell(m_pStream);
    if (pos < 0)
        AfxThrowFileException(CFileException::invalidFile, errno, m_strFileName);
    return (DWORD)pos;
}

DWORD CStdioFile::GetLength() const
{
    // Bytes still in the stream's buffer would otherwise be missing from the length.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(DWORD dwNewLen)
{
    std::fflush(m_pStream);
    CFile::SetLength(dwNewLen);
}

void CStdioFile::Flush()
{
    if (m_pStream != NULL && std::fflush(m_pStream) != 0)
        AfxThrowFileException(CFileException::diskFull, errno, m_strFileName);
}

void CStdioFile::Close()
{
    int result = 0;
    if (m_pStream != NULL)
        result = std::fclose(m_pStream);
    // The error code and the name are saved before the members are reset, and the reset comes
    // before the throw, so the object counts as closed even when fclose fails, for instance on
    // writing its last buffered bytes.
    int error = errno;
    CString name = m_strFileName;
    m_pStream = NULL;
    m_hFile = (UINT)hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (result != 0)
        AfxThrowFileException(CFileException::ErrnoToException(error), error, name);
}

void CStdioFile::Abort()
{
    // Unlike Close, this leaves the stream open when m_bCloseOnDelete is FALSE, and it drops the
    // result of fclose.
    if (m_pStream != NULL && m_bCloseOnDelete)
        std::fclose(m_pStream);
    m_pStream = NULL;
    m_hFile = (UINT)hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CStdioFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

void CStdioFile::LockRange(DWORD, DWORD)
{
    AfxThrowNotSupportedException();
}

void CStdioFile::UnlockRange(DWORD, DWORD)
{
    AfxThrowNotSupportedException();
}
