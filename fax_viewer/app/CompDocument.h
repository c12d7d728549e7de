// A document whose contents live in an OLE compound file instead of a flat
// file. It owns one root storage: a temporary docfile that deletes itself
// when released for a new document, or the compound file it was opened
// from or saved to. Opening and saving go through a stream "Contents" of
// the root, serialized with an archive.
#pragma once

#include "FrameworkWin.h"

#include <objbase.h>

class CCompDocument : public CDocument
{
    DECLARE_DYNAMIC(CCompDocument)
public:
    CCompDocument();
    ~CCompDocument() override;

    LPSTORAGE GetRootStorage() const { return m_lpRootStg; }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;

    // Reads the document from the root's "Contents" stream.
    virtual void LoadFromStorage();
    // Writes pObject (NULL: the document) into "Contents" and commits the
    // root; a commit that fails is thrown, not taken as saved.
    virtual void SaveToStorage(CObject* pObject = NULL);

    // Whether a path names the file the document was loaded from: the same
    // file written in another letter case or another form is the same file.
    static BOOL IsSamePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);

protected:
    void ReleaseRootStorage();
    void ReportAndDelete(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);

    BOOL m_bCompoundFile;
    LPSTORAGE m_lpRootStg;
    BOOL m_bSameAsLoad;
    BOOL m_bRemember;
};
