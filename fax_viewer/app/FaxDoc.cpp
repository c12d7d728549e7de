/*
 * Keeps the fax's pages, the file filter and the object being edited in place, and tells the views
 * about each page inserted, copied or removed. Page changes follow one order: an edit on a page
 * about to go is ended, the list is changed, the views get a hint with the indexes, and the
 * document is marked modified. The page list owns its pages, which are deleted on removal, on
 * clearing and in the destructor. Storage names for pages are shared by reference count, so a name
 * in use is not handed out again.
 */
#include "FaxDoc.h"

#include "AnnotationObject.h"
#include "DataFilter.h"
#include "FaxDocHint.h"
#include "FaxPage.h"
#include "FaxViewerApp.h"
#include "FileFilter.h"
#include "PageTranscoder.h"
#include "ProgressDlg.h"
#include "resources/FaxDocResources.h"

IMPLEMENT_DYNCREATE(CFaxDoc, CCompDocument)

// Commands of the file roads; merging comes with its own road.
#define ID_FILE_REVERT          32830
#define ID_SCAN_NEW_IMAGE       32829
#define ID_FILE_IMPORT          32826
#define ID_SELECT_SCANNER       32831
#define ID_MERGE_ANNOTATIONS    32825

BEGIN_MESSAGE_MAP(CFaxDoc, CCompDocument)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
    ON_COMMAND(ID_FILE_REVERT, OnFileRevert)
    ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, OnUpdateFileRevert)
    ON_COMMAND(ID_SCAN_NEW_IMAGE, OnScanNewImage)
    ON_UPDATE_COMMAND_UI(ID_SCAN_NEW_IMAGE, OnUpdateScanNewImage)
    ON_COMMAND(ID_FILE_IMPORT, OnFileImport)
    ON_UPDATE_COMMAND_UI(ID_FILE_IMPORT, OnUpdateFileImport)
    ON_COMMAND(ID_SELECT_SCANNER, OnSelectScanner)
    ON_UPDATE_COMMAND_UI(ID_SELECT_SCANNER, OnUpdateSelectScanner)
    ON_COMMAND(ID_MERGE_ANNOTATIONS, OnMergeAnnotations)
    ON_UPDATE_COMMAND_UI(ID_MERGE_ANNOTATIONS, OnUpdateMergeAnnotations)
END_MESSAGE_MAP()

namespace {

// The progress dialog as the transcoder sees it.
class CProgressLink : public CTranscodeProgress
{
public:
    explicit CProgressLink(CProgressDlg* pDlg) : m_pDlg(pDlg) {}
    BOOL CheckCancel() override { return m_pDlg->CheckCancel(TRUE); }
    int GetPartRange() const override { return m_pDlg->GetPartRange(); }
    void SetPartPos(int nPos) override { m_pDlg->SetPartPos(nPos); }

private:
    CProgressDlg* m_pDlg;
};

} // namespace

CFaxDoc::CFaxDoc()
    : m_nNextPage(1), m_pFileFilter(NULL), m_pEditObject(NULL)
{
    m_registry.RegisterViewerClasses();
}

CFaxDoc::~CFaxDoc()
{
    delete m_pFileFilter;
    // A document destroyed without being closed still gives its pages back.
    for (int i = 0; i < GetPageCount(); ++i)
        delete GetPage(i);
    m_pages.RemoveAll();
}

// Nothing of the document goes through an archive here.
void CFaxDoc::Serialize(CArchive&)
{
}

void CFaxDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    CFaxViewerApp::ChangeToDirectory(lpszPathName);
    CDocument::SetPathName(lpszPathName, bAddToMRU);
}

// Brings the document back to empty. The edit has to end before the pages are deleted, because the
// edited object belongs to one of them, and the views are set up afresh at the end, when no page
// pointer is left to find.
void CFaxDoc::DeleteContents()
{
    delete m_pFileFilter;
    m_pFileFilter = NULL;
    EndInPlaceEdit();
    m_nNextPage = 1;
    for (int i = 0; i < GetPageCount(); ++i)
        delete GetPage(i);
    m_pages.RemoveAll();
    CDocument::DeleteContents();
    SendInitialUpdate();
}

BOOL CFaxDoc::OnNewDocument()
{
    if (!CCompDocument::OnNewDocument())
        return FALSE;
    SendInitialUpdate();
    return TRUE;
}

void CFaxDoc::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    // Running out of memory gets its own message in place of the general one for opening or
    // saving.
    if (e != NULL && e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        nIDPDefault = IDS_FAX_NO_MEMORY;
    CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
}

BOOL CFaxDoc::SaveModified()
{
    // A document without pages has nothing worth saving, so closing goes ahead without a question
    // even if it is marked modified.
    if (GetPageCount() == 0)
        return TRUE;
    return CDocument::SaveModified();
}

void CFaxDoc::LoadFromStorage()
{
    // Loading from a "Contents" stream is refused outright; the exception makes the inherited open
    // end as a failed one.
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// --- filters and codecs ----------------------------------------------------

CFileFilter* CFaxDoc::CreateFileFilter(CFile* pFile, LPCTSTR lpszName, UINT nOpenFlags, BOOL bAutoDelete)
{
    return m_registry.CreateFileFilter(pFile, lpszName, nOpenFlags, bAutoDelete);
}

CDataFilter* CFaxDoc::CreateDataFilter(CFile* pFile, CFormat* pFormat, UINT nOpenFlags, BOOL bAutoDelete)
{
    return m_registry.CreateDataFilter(pFile, pFormat, nOpenFlags, bAutoDelete);
}

void CFaxDoc::TranscodePageData(CFile* pDest, CFormat* pDestFormat, CFile* pSource, CFormat* pSourceFormat,
                                CProgressDlg* pProgress)
{
    // The link is built even without a dialog, but the transcoder then receives NULL in its place,
    // so the null dialog pointer inside is not used.
    CProgressLink link(pProgress);
    CPageTranscoder(m_registry).Transcode(pDest, pDestFormat, pSource, pSourceFormat,
                                          pProgress != NULL ? &link : NULL);
}

// --- pages -------------------------------------------------------------------

CFaxPage* CFaxDoc::GetPage(int i) const
{
    // An index out of range gives NULL, which other methods here use as their bounds check.
    if (i < 0 || i >= GetPageCount())
        return NULL;
    return static_cast<CFaxPage*>(m_pages.GetAt(i));
}

void CFaxDoc::InsertPage(int i, CFaxPage* pPage)
{
    // An index outside the list, such as -1, means "at the end". The page is in the list before
    // the views hear of it, so they can already fetch it by its index; the -1 in the hint says
    // there is no source page.
    if (i < 0 || i > GetPageCount())
        i = GetPageCount();
    m_pages.InsertAt(i, pPage);
    CFaxDocHint hint(i, -1, pPage);
    UpdateAllViews(NULL, CFaxDocHint::hintPageInserted, &hint);
    SetModifiedFlag(TRUE);
}

void CFaxDoc::InsertPageCopy(int i, int j)
{
    CFaxPage* pSource = GetPage(i);
    if (pSource == NULL)
        return;
    if (j < 0 || j > GetPageCount())
        j = GetPageCount();
    CFaxPage* pCopy = new CFaxPage(this);
    // The copy is completed before the list is touched, so a failure leaves the document as it was
    // and just the unfinished copy has to be deleted.
    try {
        pCopy->CopyFrom(pSource);
    } catch (CException*) {
        delete pCopy;
        throw;
    }
    m_pages.InsertAt(j, pCopy);
    // The hint carries the source index as it was before the insertion. Copying page 2 to position
    // 0 reports 2, although the source now stands at 3.
    CFaxDocHint hint(j, i, pCopy);
    UpdateAllViews(NULL, CFaxDocHint::hintPageCopied, &hint);
    SetModifiedFlag(TRUE);
}

void CFaxDoc::RemovePage(int i)
{
    CFaxPage* pPage = GetPage(i);
    if (pPage == NULL)
        return;
    // An edit on another page may go on; one on this page would be left with a deleted object.
    if (m_pEditObject != NULL && m_pEditObject->GetPage() == pPage)
        EndInPlaceEdit();
    m_pages.RemoveAt(i);
    delete pPage;
    // The page is already deleted at this point, so the hint carries its former index and no
    // pointer.
    CFaxDocHint hint(i, -1, NULL);
    UpdateAllViews(NULL, CFaxDocHint::hintPageRemoved, &hint);
    SetModifiedFlag(TRUE);
}

void CFaxDoc::ReplacePage(int i, CFaxPage* pPage)
{
    if (GetPage(i) == NULL)
        return;
    // The new page goes in behind the old one, and removing the old one moves it into place: for
    // page 2 it enters at 3 and ends at 2. The views see a copy followed by a removal, and
    // RemovePage sets the modified mark.
    m_pages.InsertAt(i + 1, pPage);
    CFaxDocHint hint(i + 1, i, pPage);
    UpdateAllViews(NULL, CFaxDocHint::hintPageCopied, &hint);
    RemovePage(i);
}

BOOL CFaxDoc::HasAnnotations(int i) const
{
    // A negative index asks about the whole document, while an index past the end gives FALSE.
    if (i >= 0) {
        CFaxPage* pPage = GetPage(i);
        return pPage != NULL && pPage->GetObjectCount() > 0;
    }
    for (int p = 0; p < GetPageCount(); ++p)
        if (GetPage(p)->GetObjectCount() > 0)
            return TRUE;
    return FALSE;
}

void CFaxDoc::DiscardAnnotations()
{
    EndInPlaceEdit();
    for (int p = 0; p < GetPageCount(); ++p) {
        CFaxPage* pPage = GetPage(p);
        // Going backwards keeps the remaining indexes valid, since each removal shifts the objects
        // behind it. The edit was ended first because its object is among those removed.
        for (int i = pPage->GetObjectCount() - 1; i >= 0; --i)
            pPage->RemoveObject(i);
    }
}

BOOL CFaxDoc::CanImport() const
{
    // With no file filter there is no format to limit the document; otherwise the format must be
    // able to hold several pages.
    return m_pFileFilter == NULL || m_pFileFilter->HasCapability(CFileFilter::capMultiPage);
}

// Looks for a stream of this name that another page already holds open on the same storage, since
// OLE does not let a stream be opened a second time from the same parent. Storages are compared by
// pointer, and the asking page is left out of the search.
COleStreamFile* CFaxDoc::FindOpenStream(const CFaxPage* pAsking, LPSTORAGE lpStorage, LPCTSTR lpszKey)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CFaxPage* pPage = GetPage(i);
        if (pPage != pAsking && pPage->GetStorage() == lpStorage)
            if (COleStreamFile* pStream = pPage->PeekOpenStream(lpszKey))
                return pStream;
    }
    return NULL;
}

// --- page storage names -------------------------------------------------------

CString CFaxDoc::GeneratePageName()
{
    CString name;
    void* pCount;
    // Numbers whose names are in use are passed over: with "Page 1" and "Page 2" taken and the
    // counter at 1, the result is "Page 3" and the counter moves to 4. The name is not registered
    // here; that takes a call of AddPageNameRef.
    do {
        name.Format("Page %lu", (unsigned long)m_nNextPage);
        ++m_nNextPage;
    } while (m_pageNames.Lookup(name, pCount));
    return name;
}

int CFaxDoc::GetPageNameRefs(LPCTSTR lpszName) const
{
    void* pCount = NULL;
    return m_pageNames.Lookup(lpszName, pCount) ? int(INT_PTR(pCount)) : 0;
}

int CFaxDoc::AddPageNameRef(LPCTSTR lpszName)
{
    int count = GetPageNameRefs(lpszName) + 1;
    // The count itself is stored in the map's pointer value, so there is no memory behind it to
    // free.
    m_pageNames.SetAt(lpszName, (void*)INT_PTR(count));
    return count;
}

int CFaxDoc::ReleasePageNameRef(LPCTSTR lpszName)
{
    void* pCount = NULL;
    if (!m_pageNames.Lookup(lpszName, pCount))
        return 0;
    int count = int(INT_PTR(pCount)) - 1;
    // The last release removes the key, so a count of 0 is not kept and Lookup alone tells whether
    // a name is in use. Releasing an unknown name does nothing and returns 0.
    if (count <= 0) {
        m_pageNames.RemoveKey(lpszName);
        return 0;
    }
    m_pageNames.SetAt(lpszName, (void*)INT_PTR(count));
    return count;
}

// --- in-place editing -----------------------------------------------------------

BOOL CFaxDoc::BeginInPlaceEdit(CPageDisplay* pDisplay, CAnnotationObject* pObject)
{
    if (pObject == NULL || !pObject->BeginEdit(pDisplay))
        return FALSE;
    // The object is remembered after its edit has really begun, so a refused edit leaves nothing
    // to end.
    m_pEditObject = pObject;
    return TRUE;
}

void CFaxDoc::EndInPlaceEdit()
{
    if (m_pEditObject == NULL)
        return;
    CAnnotationObject* pObject = m_pEditObject;
    // The pointer is cleared before EndEdit runs, so a call that comes back here while the edit is
    // ending finds nothing to do and cannot end it twice.
    m_pEditObject = NULL;
    pObject->EndEdit();
}

// --- update handlers -------------------------------------------------------------

void CFaxDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetPageCount() > 0 && IsModified());
}

void CFaxDoc::OnUpdateFileSaveAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetPageCount() > 0);
}

void CFaxDoc::OnUpdateFileRevert(CCmdUI* pCmdUI)
{
    // Reverting reads the file again, so it takes both a change to undo and a path to read from.
    pCmdUI->Enable(IsModified() && !GetPathName().IsEmpty());
}

void CFaxDoc::OnUpdateFileImport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanImport());
}

void CFaxDoc::OnUpdateMergeAnnotations(CCmdUI* pCmdUI)
{
    // The -1 asks for annotations on any page of the document.
    pCmdUI->Enable(HasAnnotations(-1));
}

