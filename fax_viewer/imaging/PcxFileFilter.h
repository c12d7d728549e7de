// The container filter of one-page .pcx files with their 128-byte header.
#pragma once

#include "FileFilter.h"
#include "PcxFormat.h"

// Presents a PCX file through the CFileFilter interface, with attaching, opening the page and
// opening its data as separate steps, each with a closing counterpart. The one CPcxFormat is held
// by value, so it lives exactly as long as the filter.
class CPcxFileFilter : public CFileFilter
{
    DECLARE_DYNCREATE(CPcxFileFilter)
public:
    enum { kFilterStringId = 66, kHeaderSize = 128, kManufacturer = 0x0A, kMaxVersion = 8,
           kWrittenVersion = 2, kMaxWidth = 65535 };

    CPcxFileFilter();

    using CFileFilter::Attach;
    CFile* Detach() override;
    CString GetFilterString(int n) const override;
    BOOL HasCapability(int n) const override;
    // This override would hide the other Attach overloads of the base class; the using-declaration
    // above keeps them callable.
    BOOL Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL bAutoDelete) override;
    CFormat* GetFormat(int index) const override;
    BOOL OpenPage(int index, UINT nOpenFlags, CFileException* pError = NULL) override;
    void ClosePage() override;
    BOOL OpenPageData(int format, UINT nOpenFlags, CFileException* pError = NULL) override;
    void ClosePageData() override;

protected:
    BOOL Probe(CFile* pFile);
    void WriteHeader();

    BOOL m_bWritten;
    DWORD m_dwDataOffset;
    CPcxFormat m_format;
};
