// An operating-system file, unbuffered. On Windows it is a Win32 file handle;
// natively a POSIX descriptor, and '\\' in a path is taken as '/'. Share
// modes are kept by Windows and ignored natively. Every failure throws a
// CFileException, except Open, which reports it in its CFileException*.
#pragma once

#include "FileException.h"
#include "Object.h"
#include "String.h"
#include "Time.h"

#ifdef GetFileTitle
#undef GetFileTitle
#endif

#ifndef _MAX_PATH
#define _MAX_PATH 260
#endif

struct CFileStatus {
    CTime m_ctime;        // creation
    CTime m_mtime;        // last change
    CTime m_atime;        // last access
    LONG m_size;          // in bytes
    BYTE m_attribute;     // CFile::Attribute bits
    BYTE _m_padding;
    TCHAR m_szFullName[_MAX_PATH];
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = (int)0x8000,
    };
    enum Attribute {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
    enum BufferCommand { bufferRead, bufferWrite, bufferCommit, bufferCheck };
    enum { hFileNull = -1 };

    CFile();
    explicit CFile(int hFile);
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);   // throws on failure
    ~CFile() override;

    UINT m_hFile;
    operator UINT() const { return m_hFile; }

    virtual DWORD GetPosition() const;
    BOOL GetStatus(CFileStatus& rStatus) const;
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

    DWORD SeekToEnd();
    void SeekToBegin();

    virtual CFile* Duplicate() const;
    // Returns the new position; a position before the start is badSeek.
    virtual LONG Seek(LONG lOff, UINT nFrom);
    virtual void SetLength(DWORD dwNewLen);
    virtual DWORD GetLength() const;
    // Returns the bytes read, fewer than asked at the end of the file.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void LockRange(DWORD dwPos, DWORD dwCount);
    virtual void UnlockRange(DWORD dwPos, DWORD dwCount);
    // Closes without throwing; the file may be open or not.
    virtual void Abort();
    virtual void Flush();
    virtual void Close();
    // Files with a buffer of their own (memory files) give access to it;
    // 0 for others.
    virtual UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = NULL, void** ppBufMax = NULL);

protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;

    // The path as the system wants it ('\\' becomes '/' natively).
    static CString SystemPath(LPCTSTR lpszFileName);
    // Closes a system handle; the system's error, 0 when it closed.
    static LONG CloseSystemFile(UINT hFile);
};
