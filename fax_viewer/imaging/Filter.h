// A stream filter: a CFile that works on another CFile attached to it.
// Filters stack (a codec on a container on a chunk filter on a disk file);
// attaching is also the probe of a container's header.
#pragma once

#include "Framework.h"

class CFilter : public CFile
{
    DECLARE_DYNCREATE(CFilter)
public:
    CFilter();
    ~CFilter() override;

    virtual BOOL Attach(CFile* pFile, UINT nOpenFlags, BOOL bAutoDelete);
    // Returns the attached file, which is no longer attached. Subclasses
    // finish their output (trailers, headers written last) first.
    virtual CFile* Detach();
    BOOL IsOpen() const { return m_pFile != NULL; }
    BOOL IsWriting() const { return (m_nOpenFlags & CFile::modeCreate) != 0; }

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;
    void Close() override;
    void Abort() override;

    DWORD GetPosition() const override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    void SetLength(DWORD dwNewLen) override;
    DWORD GetLength() const override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;

protected:
    // Opens the embedded file and runs `attach` on it under the guard that
    // turns a refusal or an exception into FALSE with the caller's error.
    template <class AttachFn>
    BOOL OpenAndAttach(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError,
                       AttachFn attach);
    void CloseAttached(bool abort);

    CFile m_embeddedFile;
    CFile* m_pFile;
    UINT m_nOpenFlags;
    BOOL m_bAutoDelete;
};

// Fills the caller's error from what ended an attach inside Open.
void FillOpenError(CException* e, CFileException* pError);

template <class AttachFn>
BOOL CFilter::OpenAndAttach(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError,
                            AttachFn attach)
{
    if (!m_embeddedFile.Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    try {
        if (!attach())
            AfxThrowFileException(CFileException::generic, -1, lpszFileName);
    } catch (CException* e) {
        FillOpenError(e, pError);
        e->Delete();
        m_embeddedFile.Abort();
        return FALSE;
    }
    return TRUE;
}
