/*
 * Implements file operations on one block of memory, described by a position, a file length and a
 * buffer size. Write and SetLength call GrowFile when they need more room than the buffer has, and
 * GrowFile gets it through the virtual Alloc and Realloc. The length counts the bytes in use and
 * the buffer size those available, so reads stop at the first and writes grow at the second.
 * GetBufferPtr gives direct access to the same block, where a write must be followed by a commit.
 */
#include "MemFile.h"

#include "MemoryException.h"
#include "NotSupportedException.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(NULL),
      m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : CMemFile(nGrowBytes)
{
    // The delegated constructor has set m_lpBuffer to NULL, as Attach requires.
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer != NULL)
        Close();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    ASSERT(m_lpBuffer == NULL);
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    m_nBufferSize = nBufferSize;
    // A growing file starts empty in the given buffer; a fixed one holds it.
    m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
    m_lpBuffer = lpBuffer;
    m_bAutoDelete = FALSE;
}

// The caller now has to release the block. One from the default Alloc comes from malloc and so
// needs free.
BYTE* CMemFile::Detach()
{
    BYTE* lpBuffer = m_lpBuffer;
    m_lpBuffer = NULL;
    m_nFileSize = 0;
    m_nBufferSize = 0;
    m_nPosition = 0;
    return lpBuffer;
}

// Alloc, Realloc and Free must use the same heap; a derived class that replaces one should replace
// all three.
BYTE* CMemFile::Alloc(DWORD nBytes)
{
    return (BYTE*)std::malloc(nBytes);
}

BYTE* CMemFile::Realloc(BYTE* lpMem, DWORD nBytes)
{
    return (BYTE*)std::realloc(lpMem, nBytes);
}

BYTE* CMemFile::Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, UINT nBytes)
{
    return (BYTE*)std::memcpy(lpMemTarget, lpMemSource, nBytes);
}

void CMemFile::Free(BYTE* lpMem)
{
    std::free(lpMem);
}

void CMemFile::GrowFile(DWORD dwNewLen)
{
    if (dwNewLen <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Whole steps of the grow size, with no wrap past 4 GB.
    unsigned long long wanted = ((unsigned long long)dwNewLen + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    // With a step of 1024, a length of 1500 needs 2048 bytes. The sum is 64 bits wide, so a result
    // too big for a DWORD is caught here.
    if (wanted > 0xFFFFFFFFull)
        AfxThrowMemoryException();
    DWORD nNewBufferSize = (DWORD)wanted;
    BYTE* lpNew = m_lpBuffer == NULL ? Alloc(nNewBufferSize) : Realloc(m_lpBuffer, nNewBufferSize);
    // A failed realloc leaves the old block intact, and the members are not yet changed, so the
    // file keeps its contents when this throws.
    if (lpNew == NULL)
        AfxThrowMemoryException();
    m_lpBuffer = lpNew;
    m_nBufferSize = nNewBufferSize;
}

DWORD CMemFile::GetPosition() const
{
    return m_nPosition;
}

BOOL CMemFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    rStatus.m_size = (LONG)m_nFileSize;
    return TRUE;
}

LONG CMemFile::Seek(LONG lOff, UINT nFrom)
{
    // An origin other than begin or current counts from the end: -10 in a file of 100 bytes gives
    // position 90.
    long long base = nFrom == begin ? 0 : nFrom == current ? (long long)m_nPosition : (long long)m_nFileSize;
    long long newPos = base + lOff;
    // The upper limit is the largest LONG, the return type. A position past the end is allowed and
    // does not change the length until something is written.
    if (newPos < 0 || newPos > 0x7FFFFFFFll)
        AfxThrowFileException(CFileException::badSeek);
    m_nPosition = (DWORD)newPos;
    return (LONG)m_nPosition;
}

void CMemFile::SetLength(DWORD dwNewLen)
{
    if (dwNewLen > m_nBufferSize)
        GrowFile(dwNewLen);
    // Shortening pulls the position back to the new end; the buffer keeps its size.
    if (dwNewLen < m_nPosition)
        m_nPosition = dwNewLen;
    m_nFileSize = dwNewLen;
}

DWORD CMemFile::GetLength() const
{
    return m_nFileSize;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    // This test must come first: with the position past the end, the unsigned subtraction below
    // would wrap.
    if (m_nPosition >= m_nFileSize || nCount == 0)
        return 0;
    // At position 8 of 10 bytes, a request for 5 reads 2.
    UINT nRead = (UINT)(std::min)((DWORD)nCount, m_nFileSize - m_nPosition);
    Memcpy((BYTE*)lpBuf, m_lpBuffer + m_nPosition, nRead);
    m_nPosition += nRead;
    return nRead;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    // Checked in 64 bits, because the 32-bit end computed next could wrap to a small number and
    // skip the growth.
    if ((unsigned long long)m_nPosition + nCount > 0xFFFFFFFFull)
        AfxThrowMemoryException();
    DWORD end = m_nPosition + nCount;
    // Must precede any use of m_lpBuffer, which growing may allocate or move.
    if (end > m_nBufferSize)
        GrowFile(end);
    // Bytes between the old end and a position sought past it read as zero.
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    Memcpy(m_lpBuffer + m_nPosition, (const BYTE*)lpBuf, nCount);
    m_nPosition = end;
    if (end > m_nFileSize)
        m_nFileSize = end;
}

void CMemFile::Abort()
{
    Close();
}

void CMemFile::Flush()
{
}

void CMemFile::Close()
{
    m_nPosition = 0;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    // An attached buffer is only forgotten here, not freed.
    if (m_lpBuffer != NULL && m_bAutoDelete)
        Free(m_lpBuffer);
    m_lpBuffer = NULL;
}

UINT CMemFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax)
{
    if (nCommand == bufferCheck)
        return 1;   // this file has a buffer
    if (nCommand == bufferCommit) {
        // The caller wrote nCount bytes into the buffer at the position.
        m_nPosition += nCount;
        if (m_nPosition > m_nFileSize)
            m_nFileSize = m_nPosition;
        return 0;
    }
    // Room is made before pointers are handed out, since growing can move the block.
    if (nCommand == bufferWrite && (unsigned long long)m_nPosition + nCount > m_nBufferSize)
        GrowFile(m_nPosition + nCount);
    // Reading is bounded by the file's length, writing by the buffer's size.
    DWORD limit = nCommand == bufferRead ? m_nFileSize : m_nBufferSize;
    DWORD start = (std::min)(m_nPosition, limit);
    UINT available = (UINT)(std::min)((DWORD)nCount, limit - start);
    *ppBufStart = m_lpBuffer + start;
    *ppBufMax = m_lpBuffer + start + available;
    // A read counts as done at once: 20 bytes asked for at position 90 of 100 give 10 and move to
    // 100. A write moves the position only at bufferCommit.
    if (nCommand == bufferRead)
        m_nPosition = start + available;
    return available;
}

CFile* CMemFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

void CMemFile::LockRange(DWORD, DWORD)
{
    AfxThrowNotSupportedException();
}

void CMemFile::UnlockRange(DWORD, DWORD)
{
    AfxThrowNotSupportedException();
}
