// The address book file (DV4.DDR): a 43-byte header, always stored
// scrambled, then records back to back, each a plain five-byte record header
// (u32 data length, u8 in use) and its data, scrambled as one run per write
// when the header's flag says so. Deleted records stay as free slots that
// later appends reuse; a free record at the very end is cut off.
//
// Positions are file offsets of record headers; 0 means "none". Every
// operation answers 0 or FALSE on failure and shows nothing; file errors are
// caught inside the operation and leave the file open.
//
// The scrambled form hides the entries (passwords included) from casual
// reading only: the key is fixed and public. It is kept because the other
// programs of the package read this format.
#pragma once

#include "File.h"
#include "WinTypes.h"

#include <vector>

class CAddrBookFile
{
public:
    enum {
        kHeaderSize = 43,
        kRecordHeaderSize = 5,
        kTitleSize = 32,
        kMaxRecordData = 0xFFFF,
    };
    static const DWORD kMagic = 0xBABABABA;

    CAddrBookFile();
    ~CAddrBookFile();
    CAddrBookFile(const CAddrBookFile&) = delete;
    CAddrBookFile& operator=(const CAddrBookFile&) = delete;

    static BOOL Exists(LPCTSTR lpszPath);

    BOOL Open(LPCTSTR lpszPath);
    BOOL Create(LPCTSTR lpszPath, BYTE bScramble, WORD wVersion, LPCTSTR lpszTitle);
    void Close();
    BOOL WriteHeader(WORD wVersion, LPCTSTR lpszTitle, BYTE bScramble);
    BOOL GetHeader(BYTE* pHeader) const;   // kHeaderSize bytes, plain
    BOOL Truncate();

    DWORD FirstRecord();
    DWORD NextRecord(DWORD dwPos);
    BOOL ReadRecord(DWORD dwPos, void* pBuffer, WORD wSize);
    BOOL RewriteRecord(DWORD dwPos, const void* pData, WORD wSize);
    BOOL DeleteRecord(DWORD dwPos);
    DWORD AppendRecord(const void* pData, WORD wSize);

    BOOL IsOpen() const { return m_bOpen; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL HasBadHeader() const { return m_bBadHeader; }

private:
    struct RecordHeader {
        DWORD dwLength;
        BYTE bInUse;
    };

    BOOL Usable() const { return m_bOpen && !m_bBadHeader; }
    BOOL Writable() const { return Usable() && !m_bReadOnly; }
    BOOL Scrambled() const { return m_header[10] != 0; }
    DWORD HeaderSizeField() const;

    // Whole-file I/O through a read window: a walk over the book reads the
    // file in large blocks instead of two small reads per record.
    UINT ReadAt(DWORD dwPos, void* pBuffer, UINT nCount);
    // The bytes in the window, moved there when needed; null when the file
    // has fewer.
    const BYTE* WindowSpan(DWORD dwPos, UINT nCount);
    void WriteAt(DWORD dwPos, const void* pData, UINT nCount);
    void SetFileLength(DWORD dwLength);
    void RefreshLength();
    void DropWindow() { m_dwWindowLength = 0; }

    BOOL ReadRecordHeader(DWORD dwPos, RecordHeader& header);
    void WriteRecordHeader(DWORD dwPos, const RecordHeader& header);
    // The position after a record's data, or 0 when the data run past the
    // end of the file (a damaged length can neither loop nor skip back).
    DWORD PositionAfter(DWORD dwPos, const RecordHeader& header) const;
    DWORD WalkFrom(DWORD dwPos);
    void WriteData(DWORD dwPos, const void* pData, WORD wSize);
    BOOL IsRecordPosition(DWORD dwPos) const;

    CFile m_file;
    BOOL m_bReadOnly;
    BOOL m_bOpen;
    BOOL m_bBadHeader;
    BYTE m_header[kHeaderSize];
    BYTE m_recordHeader[kRecordHeaderSize];
    DWORD m_dwFileLength;

    std::vector<BYTE> m_window;
    DWORD m_dwWindowStart;
    DWORD m_dwWindowLength;
};
