// Base of the container filters (.fax, BMP, PCX): page, format and
// annotation operations whose defaults suit a one-image container.
#pragma once

#include "Filter.h"

class CFormat;

class CFileFilter : public CFilter
{
    DECLARE_DYNCREATE(CFileFilter)
public:
    // Capabilities asked through HasCapability.
    enum {
        capOpen = 0,            // files of this kind can be opened
        capWrite = 1,           // ... can be written
        capAnnotations = 2,     // annotations are kept apart from the image
        capMultiPage = 3,       // several pages in one document
        capReserved = 4
    };

    using CFilter::Attach;
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

    // Part n of the filter string: 0 open description, 1 open extension,
    // 2 save description, 3 save extension.
    virtual CString GetFilterString(int n) const;
    virtual BOOL HasCapability(int n) const;
    virtual BOOL Attach(CFile* pFile, LPCTSTR lpszFileName, UINT nOpenFlags, BOOL bAutoDelete);
    virtual int GetDocumentWord() const;
    virtual int GetPageCount() const;
    virtual int GetFormatCount() const;
    virtual CFormat* GetFormat(int index) const;
    virtual int AddFormat(CFormat* pFormat);
    virtual BOOL OpenPage(int index, UINT nOpenFlags, CFileException* pError = NULL);
    virtual void ClosePage();
    virtual BOOL OpenPageData(int format, UINT nOpenFlags, CFileException* pError = NULL);
    virtual void ClosePageData();
    virtual BOOL OpenAnnotations(UINT nOpenFlags, CFileException* pError = NULL);
    virtual void CloseAnnotations();
    virtual void Remove(LPCTSTR lpszFileName);
    // Name of the file that holds page `index` of a document written under
    // the main name, for containers that keep pages in files of their own
    // beside the main file; empty for one-file formats.
    virtual CString GetPartFileName(const CString& mainFile, int index) const;

    // Part n of a filter string of four parts separated by "\n".
    static CString FilterStringPart(const CString& text, int n);
};
