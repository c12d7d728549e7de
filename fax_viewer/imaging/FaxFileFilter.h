// The .fax container: a main file with the document record and one page
// file per page beside it (NAME.001, NAME.002 ...), all chunk files. Its
// page-data and annotation operations make the filter itself the stream of
// one page's coded data or stored annotations.
#pragma once

#include "FileFilter.h"
#include "HeaderChunkFilter.h"

// The document record as stored: six little-endian 16-bit fields.
struct FaxDocInfo {
    WORD wPages;
    WORD wWidth;
    WORD wXDpi;
    WORD wYDpi;
    WORD wReserved;   // written as read
    WORD wFormats;    // mask: 1 one-dimensional, 2 two-dimensional pages
};
static_assert(sizeof(FaxDocInfo) == 12, "FaxDocInfo is stored as 12 bytes");

class CFaxFileFilter : public CFileFilter
{
    DECLARE_DYNCREATE(CFaxFileFilter)
public:
    enum : DWORD {
        chunkDocument = 0xF0434F44,
        chunkDocumentWord = 0x20000000,
        chunkDocInfo = 0x00000001,
        chunkText1 = 0x1000000A,
        chunkText2 = 0x10000014,
        chunkPage = 0xF0474150,
        chunkPageInfo = 0x00000000,
        chunkPageData = 0xF000000A,
        chunkAnnotations = 0xF000001E,
        dataT4OneDim = 1,
        dataT4TwoDim = 2,
        dataT6 = 6
    };
    enum { maskOneDim = 1, maskTwoDim = 2 };
    enum { kFilterStringId = 64, kCopyBlock = 512 };

    CFaxFileFilter();
    ~CFaxFileFilter() override;

    using CFileFilter::Attach;
    CFile* Detach() override;
    CString GetFilterString(int n) const override;
    BOOL HasCapability(int n) const override;
    BOOL Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL bAutoDelete) override;
    int GetDocumentWord() const override;
    int GetPageCount() const override;
    int GetFormatCount() const override;
    CFormat* GetFormat(int index) const override;
    int AddFormat(CFormat* pFormat) override;
    BOOL OpenPage(int index, UINT nOpenFlags, CFileException* pError = NULL) override;
    void ClosePage() override;
    BOOL OpenPageData(int format, UINT nOpenFlags, CFileException* pError = NULL) override;
    void ClosePageData() override;
    BOOL OpenAnnotations(UINT nOpenFlags, CFileException* pError = NULL) override;
    void CloseAnnotations() override;
    void Remove(LPCTSTR lpszFileName) override;
    CString GetPartFileName(const CString& mainFile, int index) const override
    {
        return PageFileName(mainFile, index);
    }

    // NAME.001 for page index 0 of NAME.FAX; the extension is taken only
    // from the last component of the path.
    static CString PageFileName(const CString& mainFile, int index);
    const FaxDocInfo& GetDocInfo() const { return m_info; }

protected:
    BOOL ReadMainFile();
    void ReadDocumentChunk();
    void KeepChunk(CChunkFilter& keep, DWORD id, DWORD size);
    void WriteMainFile();
    void WriteKeptChunks();
    void WritePageLineCount();
    BOOL ReadPageHeader();
    void CreatePageHeader(int index);
    void BuildFormats();
    void DeleteFormats();
    BOOL IsOwnPageFile(const CString& name) const;
    static DWORD DataChunkId(const CFormat* pFormat);
    static void CopyChunkData(CFile& from, CFile& to, DWORD size);
    void LeaveDataList();
    BOOL EnterSubChunk(DWORD id);
    void LeaveStreamChunk(BOOL& bOpen);

    CString m_strFileName;
    CHeaderChunkFilter m_docChunks;
    CHeaderChunkFilter m_pageChunks;
    BOOL m_bDocChanged;
    BOOL m_bPageChanged;
    BOOL m_bPageDataOpen;
    BOOL m_bAnnotationsOpen;
    BOOL m_bInDataList;   // the page chunk filter stands inside the data list
    WORD m_wDocWord;
    CString m_strText1;
    CString m_strText2;
    DWORD m_dwKeptSize;
    HGLOBAL m_hKept;
    FaxDocInfo m_info;
    WORD m_wPageLines;
    CObArray m_formats;
};
