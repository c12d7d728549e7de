// The fax viewer's document: the ordered pages (each with its sub-storage in
// the temporary compound file), the file filter the document was opened
// with, the registry from which every filter and codec is made, the names of
// the page storages with their reference counts, the object being edited in
// place; and the roads by which pages come from and go to files and the
// scanner. Pages reach it through CPageServices.
#pragma once

#include "CompDocument.h"
#include "FilterRegistry.h"
#include "MapStringToPtr.h"
#include "ObArray.h"
#include "PageServices.h"

class CAnnotationObject;
class CFaxPage;
class CFileFilter;
class CPageDisplay;
class CPageSet;
class CScanner;

class CFaxDoc : public CCompDocument, public CPageServices
{
    DECLARE_DYNCREATE(CFaxDoc)
public:
    CFaxDoc();
    ~CFaxDoc() override;

    // Framework overrides.
    void Serialize(CArchive& ar) override;
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;
    BOOL SaveModified() override;
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    void LoadFromStorage() override;

    // Filters and codecs.
    void RegisterFileFilter(CRuntimeClass* pClass) { m_registry.RegisterFileFilter(pClass); }
    void RegisterDataFilter(CRuntimeClass* pClass) { m_registry.RegisterDataFilter(pClass); }
    CFilterRegistry& GetRegistry() { return m_registry; }
    CFileFilter* CreateFileFilter(CFile* pFile, LPCTSTR lpszName, UINT nOpenFlags, BOOL bAutoDelete);
    CFileFilter* GetFileFilter() const { return m_pFileFilter; }

    // Pages.
    int GetPageCount() const { return int(m_pages.GetSize()); }
    CFaxPage* GetPage(int i) const;
    void InsertPage(int i, CFaxPage* pPage);
    void InsertPageCopy(int i, int j);
    void RemovePage(int i);
    void ReplacePage(int i, CFaxPage* pPage);
    BOOL HasAnnotations(int i) const;
    void DiscardAnnotations();
    BOOL CanImport() const;

    // Page storage names.
    CString GeneratePageName();
    int GetPageNameRefs(LPCTSTR lpszName) const;

    // In-place editing.
    BOOL BeginInPlaceEdit(CPageDisplay* pDisplay, CAnnotationObject* pObject);
    void EndInPlaceEdit();
    CAnnotationObject* GetEditObject() const { return m_pEditObject; }

    // Files.
    BOOL LoadFromFile(LPCTSTR lpszPathName, BOOL bReplace);
    BOOL ExportPages(CPageSet* pPages);
    BOOL SaveWithFilter(LPCTSTR lpszPathName, CFileFilter* pFilter, CPageSet* pPages);
    BOOL WritePages(LPCTSTR lpszPathName, CFileFilter* pFilter, CPageSet* pPages);
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          int nPages, CFileFilter** ppFilter);
    // The default name Save As proposes for a document never saved.
    static CString DefaultSaveName(const CString& title, const CString& extension);

    // Merging annotations into the images (the merge road).
    virtual void OnMergeAnnotations();

    // CPageServices.
    LPSTORAGE GetPageRootStorage() override { return GetRootStorage(); }
    CDataFilter* CreateDataFilter(CFile* pFile, CFormat* pFormat, UINT nOpenFlags, BOOL bAutoDelete) override;
    void TranscodePageData(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                           CProgressDlg* pProgress) override;
    COleStreamFile* FindOpenStream(const CFaxPage* pAsking, LPSTORAGE lpStorage, LPCTSTR lpszKey) override;
    int AddPageNameRef(LPCTSTR lpszName) override;
    int ReleasePageNameRef(LPCTSTR lpszName) override;
    void UpdatePageViews(LPARAM lHint, CObject* pHint) override { UpdateAllViews(NULL, lHint, pHint); }
    void SetPageModified() override { SetModifiedFlag(TRUE); }

    // Commands.
    void OnFileOpen();
    void OnFileImport();
    void OnFileRevert();
    void OnScanNewImage();
    void OnSelectScanner();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateFileSaveAs(CCmdUI* pCmdUI);
    void OnUpdateFileRevert(CCmdUI* pCmdUI);
    void OnUpdateScanNewImage(CCmdUI* pCmdUI);
    void OnUpdateFileImport(CCmdUI* pCmdUI);
    void OnUpdateSelectScanner(CCmdUI* pCmdUI);
    void OnUpdateMergeAnnotations(CCmdUI* pCmdUI);

protected:
    // The scanner the scan commands use (NULL: none on this system).
    virtual CScanner* CreateScanner();
    void LoadPage(CFileFilter* pFilter, int index, BOOL bReplace);
    void WritePage(CFileFilter* pFilter, CFaxPage* pPage, int nOutput, CSize maxDpi);
    CFaxPage* ScanPage(CScanner* pScanner);

    DWORD m_nNextPage;
    CObArray m_pages;
    CFileFilter* m_pFileFilter;
    CMapStringToPtr m_pageNames;
    CAnnotationObject* m_pEditObject;
    CFilterRegistry m_registry;

    DECLARE_MESSAGE_MAP()
};
