// What a page object needs of the document that owns it: the working
// store, the codec factory, the transcoder, the reference counts of the
// page storage names, and the views and the modified flag. The fax
// document implements it; the page knows the document only through it.
#pragma once

#include "Framework.h"

#include <objbase.h>

class CDataFilter;
class CFormat;
class CProgressDlg;
class CFaxPage;
class COleStreamFile;

class CPageServices
{
public:
    virtual ~CPageServices() = default;

    // The root storage of the working store.
    virtual LPSTORAGE GetPageRootStorage() = 0;
    virtual CDataFilter* CreateDataFilter(CFile* pFile, CFormat* pFormat, UINT nOpenFlags,
                                          BOOL bAutoDelete) = 0;
    virtual void TranscodePageData(CFile* pDest, CFormat* pDestFormat, CFile* pSource,
                                   CFormat* pSourceFormat, CProgressDlg* pProgress) = 0;
    // The stream of that name kept open by another page of the document
    // that shares the storage (NULL when none): a stream element is open
    // once, the pages that share it work on clones.
    virtual COleStreamFile* FindOpenStream(const CFaxPage* pAsking, LPSTORAGE lpStorage, LPCTSTR lpszKey) = 0;
    virtual int AddPageNameRef(LPCTSTR lpszName) = 0;
    virtual int ReleasePageNameRef(LPCTSTR lpszName) = 0;
    // CDocument::UpdateAllViews (no sender) and SetModifiedFlag (TRUE).
    virtual void UpdatePageViews(LPARAM lHint, CObject* pHint) = 0;
    virtual void SetPageModified() = 0;
};
