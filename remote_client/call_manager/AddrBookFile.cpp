/*
 * Keeps variable-length records in one file: a scrambled header, then records that each carry a
 * length and an in-use flag. A record is known by its file position, with 0 for "none", and walks
 * step from header to header by the stored lengths. Reads go through a cached window of the file,
 * which writes, truncation and errors must keep in step with the disk. The public operations check
 * state and arguments first, then do their file work inside a guard that turns exceptions into a
 * failure result. Open or Create must succeed before the record operations can do anything.
 */
#include "AddrBookFile.h"

#include "ByteReader.h"
#include "Exception.h"
#include "Scrambler.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// A walk reads the book through a window of this size.
const UINT kWindowBytes = 0x40000;

// Stores the lowest byte first on any machine: 1040, or 0x410, becomes 10 04 00 00.
void PutU32(BYTE* p, DWORD value)
{
    p[0] = (BYTE)value;
    p[1] = (BYTE)(value >> 8);
    p[2] = (BYTE)(value >> 16);
    p[3] = (BYTE)(value >> 24);
}

// Runs one file operation; a file-layer error or a failed allocation inside
// it gives `failure`; the file stays open and the read window is dropped.
template <class T, class Body>
T Guarded(T failure, Body&& body, CAddrBookFile* owner, void (*onError)(CAddrBookFile*))
{
    // Only MFC exceptions and failed allocations are turned into a result; anything else passes
    // through. An MFC exception caught by pointer has to be released with Delete.
    try {
        return body();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    onError(owner);
    return failure;
}

}

CAddrBookFile::CAddrBookFile()
    : m_bReadOnly(FALSE), m_bOpen(FALSE), m_bBadHeader(FALSE), m_dwFileLength(0),
      m_dwWindowStart(0), m_dwWindowLength(0)
{
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_recordHeader, 0, sizeof m_recordHeader);
}

CAddrBookFile::~CAddrBookFile()
{
    Close();
}

BOOL CAddrBookFile::Exists(LPCTSTR lpszPath)
{
    CFileStatus status;
    return lpszPath != NULL && CFile::GetStatus(lpszPath, status);
}

// The body becomes a lambda, so a return inside it leaves only the body and its value becomes the
// result of the whole expression. It is variadic because commas in the body would otherwise split
// it into several arguments.
#define ADDRBOOK_GUARDED(failure, ...) \
    Guarded(failure, [&]() __VA_ARGS__, this, [](CAddrBookFile* self) { self->DropWindow(); })

BOOL CAddrBookFile::Open(LPCTSTR lpszPath)
{
    Close();
    if (lpszPath == NULL)
        return FALSE;
    CFileException error;
    if (m_file.Open(lpszPath, CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        m_bReadOnly = FALSE;
    } else {
        // A missing file ends here; the read-only attempt is meant for files that exist.
        if (error.m_cause == CFileException::fileNotFound)
            return FALSE;
        // Held by another program, or not writable: read it, sharing it.
        if (!m_file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return FALSE;
        m_bReadOnly = TRUE;
    }

    // Read into a local buffer, so m_header changes only once the header has proved valid.
    BYTE header[kHeaderSize];
    BOOL bRead = ADDRBOOK_GUARDED(FALSE, {
        RefreshLength();
        return m_dwFileLength >= (DWORD)kHeaderSize && ReadAt(0, header, kHeaderSize) == (UINT)kHeaderSize;
    });
    // m_bOpen is still FALSE here, so the file must be closed by hand. Abort does that without
    // throwing.
    if (!bRead) {
        m_file.Abort();
        DropWindow();
        return FALSE;
    }
    DescrambleBytes(header, NULL, kHeaderSize);
    CByteReader reader(header, sizeof header);
    DWORD dwHeaderSize = reader.ReadU32();
    DWORD dwMagic = reader.ReadU32();
    // A header size below the header's own size would start the walks inside
    // the header and let an append overwrite it.
    if (dwMagic != kMagic || dwHeaderSize < (DWORD)kHeaderSize) {
        // Set after the Close at the top, which clears it, so the caller can still tell a bad
        // header from a file that would not open.
        m_bBadHeader = TRUE;
        m_file.Abort();
        DropWindow();
        return FALSE;
    }
    std::memcpy(m_header, header, sizeof header);
    m_bOpen = TRUE;
    return TRUE;
}

BOOL CAddrBookFile::Create(LPCTSTR lpszPath, BYTE bScramble, WORD wVersion, LPCTSTR lpszTitle)
{
    if (lpszPath == NULL)
        return FALSE;
    Close();
    if (!m_file.Open(lpszPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary))
        return FALSE;
    // WriteHeader refuses to work unless the book is marked open and writable, so the flags come
    // before it.
    m_bOpen = TRUE;
    m_bReadOnly = FALSE;
    m_dwFileLength = 0;
    // A file without a valid header would not open at the next start.
    if (!WriteHeader(wVersion, lpszTitle, bScramble)) {
        Close();
        return FALSE;
    }
    return m_bOpen;
}

void CAddrBookFile::Close()
{
    if (m_file.m_hFile != (UINT)CFile::hFileNull)
        m_file.Abort();
    m_bOpen = FALSE;
    m_bBadHeader = FALSE;
    m_dwFileLength = 0;
    DropWindow();
}

// Layout: header size at 0, magic at 4, version at 8, scramble flag at 10 and title from 11, with
// numbers stored low byte first.
BOOL CAddrBookFile::WriteHeader(WORD wVersion, LPCTSTR lpszTitle, BYTE bScramble)
{
    if (!m_bOpen || m_bReadOnly)
        return FALSE;
    BYTE plain[kHeaderSize] = {};
    PutU32(plain, kHeaderSize);
    PutU32(plain + 4, kMagic);
    plain[8] = (BYTE)wVersion;
    plain[9] = (BYTE)(wVersion >> 8);
    plain[10] = bScramble;
    if (lpszTitle != NULL) {
        // One byte of the title field is held back; as the buffer starts out zeroed, a cut title
        // still ends in NUL.
        size_t n = std::min(std::strlen(lpszTitle), (size_t)kTitleSize - 1);
        std::memcpy(plain + 11, lpszTitle, n);
    }
    BYTE stored[kHeaderSize];
    // The header is scrambled whatever bScramble says. The flag concerns the records, and Open
    // must descramble the header before it can read the flag.
    ScrambleBytes(plain, stored, kHeaderSize);
    BOOL bWritten = ADDRBOOK_GUARDED(FALSE, {
        WriteAt(0, stored, kHeaderSize);
        return TRUE;
    });
    // The copy in memory follows only a successful write, so a failed one leaves the old values in
    // use.
    if (bWritten)
        std::memcpy(m_header, plain, sizeof plain);
    return bWritten;
}

BOOL CAddrBookFile::GetHeader(BYTE* pHeader) const
{
    if (!Usable() || pHeader == NULL)
        return FALSE;
    std::memcpy(pHeader, m_header, sizeof m_header);
    return TRUE;
}

BOOL CAddrBookFile::Truncate()
{
    // This removes the header as well, while its copy in memory remains. AppendRecord then returns
    // 0 until WriteHeader has put a header back, because the first record position lies past the
    // end.
    if (!m_bOpen || m_bReadOnly)
        return FALSE;
    return ADDRBOOK_GUARDED(FALSE, {
        SetFileLength(0);
        return TRUE;
    });
}

// This is also the position of the first record. It may exceed kHeaderSize, so walks start from
// this value and not from the constant.
DWORD CAddrBookFile::HeaderSizeField() const
{
    CByteReader reader(m_header, sizeof m_header);
    return reader.ReadU32();
}

BOOL CAddrBookFile::IsRecordPosition(DWORD dwPos) const
{
    // Checks the lower bound only. The end of the file is checked when the record header is read,
    // and nothing here proves that a record begins at this position.
    return dwPos != 0 && dwPos >= HeaderSizeField();
}

// Gives a pointer into the window, which holds only until the next read or change of the window. A
// null result is not an error: the caller then reads through ReadAt.
const BYTE* CAddrBookFile::WindowSpan(DWORD dwPos, UINT nCount)
{
    if (nCount == 0 || nCount > kWindowBytes || dwPos > (DWORD)LONG_MAX)
        return nullptr;
    uint64_t end = (uint64_t)dwPos + nCount;
    bool inWindow = m_dwWindowLength != 0 && dwPos >= m_dwWindowStart &&
                    end <= (uint64_t)m_dwWindowStart + m_dwWindowLength;
    if (!inWindow) {
        BYTE probe;
        ReadAt(dwPos, &probe, 1);   // moves the window here
        // If the first byte was already in the window, the probe did not move it and this test
        // fails. With a window of 0 to 0x3FFFF, 1040 bytes at 0x3FF00 end at 0x40310, so the
        // result is null, and the caller's ReadAt then reloads the window from 0x3FF00.
        inWindow = m_dwWindowLength != 0 && dwPos == m_dwWindowStart && nCount <= m_dwWindowLength;
    }
    return inWindow ? m_window.data() + (dwPos - m_dwWindowStart) : nullptr;
}

// Returns the number of bytes copied, which is short when the file ends first; callers compare it
// with what they asked for.
UINT CAddrBookFile::ReadAt(DWORD dwPos, void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return 0;
    // Seek takes a signed LONG, so a higher position would turn negative.
    if (dwPos > (DWORD)LONG_MAX)
        return 0;
    uint64_t end = (uint64_t)dwPos + nCount;
    if (m_dwWindowLength != 0 && dwPos >= m_dwWindowStart &&
        end <= (uint64_t)m_dwWindowStart + m_dwWindowLength) {
        std::memcpy(pBuffer, m_window.data() + (dwPos - m_dwWindowStart), nCount);
        return nCount;
    }
    if (nCount > kWindowBytes) {
        m_file.Seek((LONG)dwPos, CFile::begin);
        return m_file.Read(pBuffer, nCount);
    }
    if (m_window.size() < kWindowBytes)
        m_window.resize(kWindowBytes);
    // Dropped before the read: if Seek or Read throws, the partly overwritten buffer is no longer
    // taken for file content.
    DropWindow();
    m_file.Seek((LONG)dwPos, CFile::begin);
    m_dwWindowLength = m_file.Read(m_window.data(), kWindowBytes);
    m_dwWindowStart = dwPos;
    UINT n = std::min(nCount, (UINT)m_dwWindowLength);
    std::memcpy(pBuffer, m_window.data(), n);
    return n;
}

void CAddrBookFile::WriteAt(DWORD dwPos, const void* pData, UINT nCount)
{
    // Thrown rather than returned, so the guard around each caller turns it into that caller's
    // failure value.
    if ((uint64_t)dwPos + nCount > (uint64_t)LONG_MAX)
        AfxThrowFileException(CFileException::badSeek);
    try {
        m_file.Seek((LONG)dwPos, CFile::begin);
        m_file.Write(pData, nCount);
    } catch (CException*) {
        // After a failed write it is unknown which bytes reached the disk, so the cached ones
        // can't be relied on.
        DropWindow();
        throw;
    }
    m_dwFileLength = std::max(m_dwFileLength, dwPos + nCount);
    // Keep the part of the window that the write covered in step.
    DWORD from = std::max(dwPos, m_dwWindowStart);
    // For a window from 100 to 299 and 100 bytes written at 250, from is 250 and to is 300: the
    // first 50 bytes of the data go to offset 150 in the window.
    DWORD to = std::min(dwPos + nCount, m_dwWindowStart + m_dwWindowLength);
    if (m_dwWindowLength != 0 && from < to)
        std::memcpy(m_window.data() + (from - m_dwWindowStart), (const BYTE*)pData + (from - dwPos), to - from);
}

void CAddrBookFile::SetFileLength(DWORD dwLength)
{
    m_file.SetLength(dwLength);
    m_dwFileLength = dwLength;
    // Bytes beyond the new end must not be served from the window any longer.
    if (m_dwWindowStart >= dwLength)
        DropWindow();
    else
        m_dwWindowLength = std::min(m_dwWindowLength, dwLength - m_dwWindowStart);
}

void CAddrBookFile::RefreshLength()
{
    m_dwFileLength = m_file.GetLength();
}

BOOL CAddrBookFile::ReadRecordHeader(DWORD dwPos, RecordHeader& header)
{
    // Added in 64 bits so that a position near the top of the range cannot wrap round and pass.
    // FALSE is also how walks and appends notice the end of the file.
    if ((uint64_t)dwPos + kRecordHeaderSize > m_dwFileLength)
        return FALSE;
    if (ReadAt(dwPos, m_recordHeader, kRecordHeaderSize) != (UINT)kRecordHeaderSize)
        return FALSE;
    CByteReader reader(m_recordHeader, sizeof m_recordHeader);
    header.dwLength = reader.ReadU32();
    header.bInUse = reader.ReadU8();
    return TRUE;
}

void CAddrBookFile::WriteRecordHeader(DWORD dwPos, const RecordHeader& header)
{
    PutU32(m_recordHeader, header.dwLength);
    m_recordHeader[4] = header.bInUse;
    WriteAt(dwPos, m_recordHeader, kRecordHeaderSize);
}

// A record ending exactly at the end of the file gives that end, which is a valid place to append.
// 0 means that the stored length runs past the file.
DWORD CAddrBookFile::PositionAfter(DWORD dwPos, const RecordHeader& header) const
{
    uint64_t next = (uint64_t)dwPos + kRecordHeaderSize + header.dwLength;
    return next > m_dwFileLength ? 0 : (DWORD)next;
}

// Returns the first record in use at or after dwPos, skipping free ones, or 0 at the end or at a
// damaged length.
DWORD CAddrBookFile::WalkFrom(DWORD dwPos)
{
    // Every step moves forward by at least a record header, so the walk ends.
    while (dwPos != 0) {
        RecordHeader header;
        if (!ReadRecordHeader(dwPos, header))
            return 0;
        if (header.bInUse != 0)
            return dwPos;
        dwPos = PositionAfter(dwPos, header);
    }
    return 0;
}

DWORD CAddrBookFile::FirstRecord()
{
    if (!Usable())
        return 0;
    return ADDRBOOK_GUARDED((DWORD)0, {
        if (m_bReadOnly) {
            // Another program writes the book: start each walk from the file.
            DropWindow();
            // The other program may have added or cut records since the last walk.
            RefreshLength();
        }
        return WalkFrom(HeaderSizeField());
    });
}

// The in-use flag of the starting record is not checked, so a walk can go on from a record just
// deleted, as long as it was not cut off the end.
DWORD CAddrBookFile::NextRecord(DWORD dwPos)
{
    if (!Usable() || !IsRecordPosition(dwPos))
        return 0;
    return ADDRBOOK_GUARDED((DWORD)0, {
        RecordHeader header;
        if (!ReadRecordHeader(dwPos, header))
            return (DWORD)0;
        return WalkFrom(PositionAfter(dwPos, header));
    });
}

// Copies the smaller of the stored length and wSize and still returns TRUE, leaving the rest of
// the buffer as it was. Only the low 16 bits of the length count as data here, though walks step
// by the full value.
BOOL CAddrBookFile::ReadRecord(DWORD dwPos, void* pBuffer, WORD wSize)
{
    if (!Usable() || !IsRecordPosition(dwPos) || (pBuffer == NULL && wSize != 0))
        return FALSE;
    return ADDRBOOK_GUARDED(FALSE, {
        RecordHeader header;
        if (!ReadRecordHeader(dwPos, header))
            return FALSE;
        UINT nCount = std::min((UINT)(header.dwLength & 0xFFFF), (UINT)wSize);
        const BYTE* pStored = WindowSpan(dwPos + kRecordHeaderSize, nCount);
        if (pStored != nullptr) {
            // Straight from the window into the caller's buffer.
            if (Scrambled())
                DescrambleBytes(pStored, (BYTE*)pBuffer, (int)nCount);
            else
                std::memcpy(pBuffer, pStored, nCount);
            return TRUE;
        }
        if (ReadAt(dwPos + kRecordHeaderSize, pBuffer, nCount) != nCount)
            return FALSE;
        if (Scrambled())
            DescrambleBytes((BYTE*)pBuffer, NULL, (int)nCount);
        return TRUE;
    });
}

void CAddrBookFile::WriteData(DWORD dwPos, const void* pData, WORD wSize)
{
    if (!Scrambled()) {
        WriteAt(dwPos, pData, wSize);
        return;
    }
    // The caller's data stay plain.
    std::vector<BYTE> scrambled(wSize);
    // Scrambled into a separate buffer, so the caller can go on using its record after saving.
    ScrambleBytes((const BYTE*)pData, scrambled.data(), wSize);
    WriteAt(dwPos, scrambled.data(), wSize);
}

// The stored length stays as it is, so later records keep their positions. Longer data are
// refused, and shorter data leave the old tail in place.
BOOL CAddrBookFile::RewriteRecord(DWORD dwPos, const void* pData, WORD wSize)
{
    if (!Writable() || !IsRecordPosition(dwPos) || (pData == NULL && wSize != 0))
        return FALSE;
    return ADDRBOOK_GUARDED(FALSE, {
        RecordHeader header;
        if (!ReadRecordHeader(dwPos, header) || wSize > (header.dwLength & 0xFFFF))
            return FALSE;
        WriteData(dwPos + kRecordHeaderSize, pData, wSize);
        return TRUE;
    });
}

// The length is kept, so walks can still step over the slot and AppendRecord can fill it again.
// Only this record is cut off at the end; free ones just before it stay.
BOOL CAddrBookFile::DeleteRecord(DWORD dwPos)
{
    if (!Writable() || !IsRecordPosition(dwPos))
        return FALSE;
    return ADDRBOOK_GUARDED(FALSE, {
        RecordHeader header;
        if (!ReadRecordHeader(dwPos, header))
            return FALSE;
        header.bInUse = 0;
        WriteRecordHeader(dwPos, header);
        // A free record at the very end is cut off.
        if ((uint64_t)dwPos + kRecordHeaderSize + header.dwLength >= m_dwFileLength)
            SetFileLength(dwPos);
        return TRUE;
    });
}

// Returns the position of the new record, or 0. A reused slot keeps its full length even when the
// data are shorter, since a smaller one would make the next step land inside the slot.
DWORD CAddrBookFile::AppendRecord(const void* pData, WORD wSize)
{
    if (!Writable() || (pData == NULL && wSize != 0))
        return 0;
    return ADDRBOOK_GUARDED((DWORD)0, {
        DWORD dwPos = HeaderSizeField();
        RecordHeader chosen;
        for (;;) {
            if (dwPos > m_dwFileLength)
                return (DWORD)0;   // the header names a first record past the end
            // This is also reached when fewer bytes than a record header remain; the new record
            // then starts over them.
            if (!ReadRecordHeader(dwPos, chosen)) {
                chosen.dwLength = wSize;   // the end: a new record
                break;
            }
            // The first free slot that holds the data; a shorter one would
            // keep its old bytes under the in-use flag.
            DWORD dwNext = PositionAfter(dwPos, chosen);
            if (dwNext == 0)
                return (DWORD)0;   // damaged last record: nothing is written
            if (chosen.bInUse == 0 && wSize <= (chosen.dwLength & 0xFFFF))
                break;
            dwPos = dwNext;
        }
        chosen.bInUse = 1;
        WriteRecordHeader(dwPos, chosen);
        WriteData(dwPos + kRecordHeaderSize, pData, wSize);
        return dwPos;
    });
}
