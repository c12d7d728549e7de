// A buffered file of the C run-time, for text line by line. On Windows
// typeText (the default) turns "\n" into CR LF on writing and back on
// reading; natively the bytes are kept and ReadString drops the CR of a
// CR LF line end.
#pragma once

#include "File.h"

#include <cstdio>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    explicit CStdioFile(FILE* pOpenStream);
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);   // throws on failure
    ~CStdioFile() override;

    // One line, without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);
    // At most nMax - 1 characters, keeping the "\n"; NULL at the end.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual void WriteString(LPCTSTR lpsz);

    DWORD GetPosition() const override;
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetLength() const override;
    void SetLength(DWORD dwNewLen) override;
    void Abort() override;
    void Flush() override;
    void Close() override;

    // Not offered by stream files: they throw CNotSupportedException.
    CFile* Duplicate() const override;
    void LockRange(DWORD dwPos, DWORD dwCount) override;
    void UnlockRange(DWORD dwPos, DWORD dwCount) override;

    FILE* m_pStream;
};
