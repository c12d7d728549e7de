// A file over one stream of an OLE structured storage (a compound file).
// Open flags are the storage's STGM flags, which for the common cases
// coincide with CFile's (modeReadWrite | shareExclusive is 0x12, adding
// modeCreate gives 0x1012). Failures throw CFileException whose m_lOsError
// is the HRESULT the storage reported.
#pragma once

#include "File.h"

#include <objbase.h>

class COleStreamFile : public CFile {
    DECLARE_DYNAMIC(COleStreamFile)
public:
    explicit COleStreamFile(LPSTREAM lpStream = NULL);
    ~COleStreamFile() override;

    // Takes over one reference of the stream; the file releases it on Close.
    void Attach(LPSTREAM lpStream);
    // Gives the reference back to the caller; the file is closed after.
    LPSTREAM Detach();
    LPSTREAM GetStream() const { return m_lpStream; }

    BOOL OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive, CFileException* pError = NULL);
    BOOL CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                      DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate, CFileException* pError = NULL);
    // A stream in global memory, grown as it is written.
    BOOL CreateMemoryStream(CFileException* pError = NULL);

    DWORD GetPosition() const override;
    CString GetFilePath() const override { return m_strStreamName; }
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    // A second file on the same stream data with a seek pointer of its own
    // (IStream::Clone; a second open of an open stream is refused).
    CFile* Duplicate() const override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    void SetLength(DWORD dwNewLen) override;
    DWORD GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void LockRange(DWORD dwPos, DWORD dwCount) override;
    void UnlockRange(DWORD dwPos, DWORD dwCount) override;
    void Abort() override;
    void Flush() override;
    void Close() override;

    // The CFileException cause for a storage HRESULT.
    static int CauseFromScode(SCODE sc);

protected:
    LPSTREAM m_lpStream;
    CString m_strStreamName;

    [[noreturn]] void ThrowScode(SCODE sc) const;
    BOOL TakeOpened(SCODE sc, LPSTREAM lpStream, LPCTSTR lpszStreamName, CFileException* pError);
    void CheckOpen() const;
};
