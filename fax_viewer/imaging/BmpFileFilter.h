// The container filter of monochrome .bmp files: one page, one format, a
// CBitmapFormat filled from the file's headers. Written files get their
// headers at detach, after the rows.
#pragma once

#include "BitmapFormat.h"
#include "FileFilter.h"

class CBmpFileFilter : public CFileFilter
{
    DECLARE_DYNCREATE(CBmpFileFilter)
public:
    enum { kFilterStringId = 65, kMessageUnsupported = 10912 };
    enum : WORD { kSignature = 0x4D42 };   // "BM"
    enum { kFileHeaderSize = 14, kInfoHeaderSize = 40, kCoreHeaderSize = 12 };

    CBmpFileFilter();
    ~CBmpFileFilter() override;

    using CFileFilter::Attach;
    CFile* Detach() override;
    CString GetFilterString(int n) const override;
    BOOL HasCapability(int n) const override;
    BOOL Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL bAutoDelete) override;
    CFormat* GetFormat(int index) const override;
    BOOL OpenPage(int index, UINT nOpenFlags, CFileException* pError = NULL) override;
    void ClosePage() override;
    BOOL OpenPageData(int format, UINT nOpenFlags, CFileException* pError = NULL) override;
    void ClosePageData() override;

    // A top-down file is shown to its codec as the usual bottom-up rows:
    // positions inside the pixel rows are mapped row by row.
    DWORD GetPosition() const override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    UINT Read(void* lpBuf, UINT nCount) override;

    BOOL IsTopDown() const { return m_bTopDown; }
    DWORD GetDataOffset() const { return m_dwDataOffset; }

    // The widest page the filter opens; the height is bounded by the rows
    // fitting a 32-bit stream.
    enum { kMaxWidth = 65535 };

protected:
    void Probe();
    void ReadColorTable(int nColors, int nEntrySize);
    void WriteHeaders();
    DWORD MapToFile(DWORD logical, DWORD& rowLeft) const;

    BOOL m_bWritten;
    DWORD m_dwDataOffset;
    CBitmapFormat m_format;
    BOOL m_bTopDown;
    DWORD m_dwStride;
    DWORD m_dwLogicalPos;   // position as the codec sees it, for top-down files
};
