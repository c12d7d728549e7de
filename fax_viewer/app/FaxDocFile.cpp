// The file roads of the fax document: open, import, revert, save, save as
// and export. Pages cross between files and the working store only through
// the transcoder. A save writes under names of its own beside the target
// and replaces the target only when everything is written.
#include "FaxDoc.h"

#include "AnnotationObject.h"
#include "ArchiveException.h"
#include "DataFilter.h"
#include "FaxPage.h"
#include "FaxViewerApp.h"
#include "FileException.h"
#include "FileFilter.h"
#include "Format.h"
#include "MemoryException.h"
#include "PageSet.h"
#include "SafeSave.h"
#include "WideString.h"
#include "resources/FaxDocResources.h"

#include <memory>

namespace {

// Reading leaves the file open to other readers but shuts out writers, so the pages cannot change
// between one LoadPage call and the next.
const UINT kOpenRead = CFile::modeRead | CFile::shareDenyWrite;                          // 0x20
// modeCreate empties a file that already exists, which is why WritePages opens a temporary name
// with this mode and not the target itself.
const UINT kOpenWrite = CFile::modeCreate | CFile::shareExclusive | CFile::modeReadWrite;  // 0x1012
// LoadPage gives a page this width whatever width the file's format states; the height is taken
// from the file.
const int kPageWidth = 1728;

// NULL when the running application is of another class, so callers test the result before asking
// for viewer settings.
CFaxViewerApp* ViewerApp()
{
    return dynamic_cast<CFaxViewerApp*>(AfxGetApp());
}

// Lines per square row: x / y dpi, at least 1 (a resolution above its
// horizontal one or a zero one never divides by zero).
int VerticalFactor(CSize dpi)
{
    // The quotient is truncated: 204 x 98 dpi gives 2, 204 x 196 gives 1, and 100 x 200 gives 0,
    // which is raised to 1.
    if (dpi.cx <= 0 || dpi.cy <= 0)
        return 1;
    return std::max<int>(1, int(dpi.cx / dpi.cy));
}

// Page files of the document that now stands under the name, for a
// container that keeps them beside its main file.
int ExistingPageCount(LPCTSTR lpszPathName, const CFileFilter* pFilter)
{
    // An empty part name means the filter keeps its pages inside the main file, so there are no
    // old page files to count.
    if (pFilter->GetPartFileName(lpszPathName, 0).IsEmpty() || !CSafeSave::FileExists(lpszPathName))
        return 0;
    // A fresh filter of the same class reads the old file, so the filter that has just written the
    // new one keeps its own state.
    std::unique_ptr<CFileFilter> existing(static_cast<CFileFilter*>(pFilter->GetRuntimeClass()->CreateObject()));
    int count = 0;
    try {
        if (existing->Open(lpszPathName, kOpenRead, NULL)) {
            count = existing->GetPageCount();
            existing->Close();
        }
    } catch (CException* e) {
        // An old file that cannot be read must not stop the save; when opening fails the count
        // stays 0.
        e->Delete();
        existing->Abort();
    }
    return count;
}

// The extension of the document type, when no template is there to ask.
CString DocumentFilterExtension()
{
    CString text;
    text.LoadString(IDR_FAXDOC_TYPE);
    return CFileFilter::FilterStringPart(text, CDocTemplate::filterExt);
}

} // namespace

// --- opening -------------------------------------------------------------------

BOOL CFaxDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    try {
        // Compound files are refused here along with a NULL name; the rest is left to the
        // registered filters in LoadFromFile.
        if (lpszPathName == NULL || ::StgIsStorageFile(CWideString(lpszPathName)) == S_OK)
            AfxThrowArchiveException(CArchiveException::badIndex, lpszPathName);
        LoadFromFile(lpszPathName, TRUE);
        return TRUE;
    } catch (CException* e) {
        // LoadFromFile raises the modified flag once it has emptied the document, so a set flag
        // here can mean a half-loaded one. It is emptied again and the flag is put back, because
        // the old contents are gone.
        if (IsModified()) {
            OnNewDocument();
            SetModifiedFlag(TRUE);
        }
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
}

// Reads the pages of a file either in place of the document's own (bReplace) or in addition to
// them. Failures leave as exceptions, never as FALSE, so the callers do the reporting. When
// replacing, the filter that read the file becomes the document's filter and is the one a later
// plain save writes with.
BOOL CFaxDoc::LoadFromFile(LPCTSTR lpszPathName, BOOL bReplace)
{
    CFile file;
    CFileException error;
    if (!file.Open(lpszPathName, kOpenRead, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, lpszPathName);
    CFileFilter* pFilter = NULL;
    try {
        pFilter = CreateFileFilter(&file, lpszPathName, 0, FALSE);
        if (pFilter == NULL)
            AfxThrowArchiveException(CArchiveException::badIndex, lpszPathName);
        if (bReplace) {
            // The document is emptied only after a filter has accepted the file, so an unknown
            // file type costs no pages.
            if (!CCompDocument::OnNewDocument())
                AfxThrowMemoryException();
            // Marks the document as incomplete while pages are loading; OnOpenDocument looks at
            // this flag after a failure, and it is cleared below when the last page is in.
            SetModifiedFlag(TRUE);
        }
        CWaitCursor wait;
        int pages = pFilter->GetPageCount();
        CFaxViewerApp* pApp = ViewerApp();
        // With the first-page setting on, a file of 5 pages loads as 1; an empty file stays at 0.
        if (pApp != NULL && pApp->IsFirstPageOnly() && pages > 1)
            pages = 1;
        for (int i = 0; i < pages; ++i)
            LoadPage(pFilter, i, bReplace);
        // The filter may outlive this call as m_pFileFilter while the CFile is local, so the
        // filter has to be closed before the file goes out of scope.
        pFilter->Close();
        if (bReplace) {
            delete m_pFileFilter;
            m_pFileFilter = pFilter;
            SetModifiedFlag(FALSE);
        } else {
            // An import needs the filter just for reading; the document keeps its own filter and
            // so its own file type.
            delete pFilter;
        }
    } catch (CException*) {
        // The filter works on the local file, so it is aborted and deleted before the file is.
        // pFilter is still NULL if creating it failed.
        if (pFilter != NULL)
            pFilter->Abort();
        delete pFilter;
        file.Abort();
        throw;
    }
    return TRUE;
}

// Copies one page of an opened file into a new page with its own storage. The filter is stepped
// through page, page data and annotations in that order, each closed before the next is opened,
// and the page is closed on success and failure alike.
void CFaxDoc::LoadPage(CFileFilter* pFilter, int index, BOOL bReplace)
{
    if (!pFilter->OpenPage(index, kOpenRead))
        AfxThrowArchiveException(CArchiveException::badIndex);
    CFaxPage* pPage = NULL;
    BOOL bListed = FALSE;
    try {
        // A document may name several formats while a page holds the data
        // of only one of them: the first supported one the page has.
        int format = -1;
        // OpenPageData stands last in the test, so it is tried just for formats that can be
        // decoded. The loop stops at the first success with that format's data still open for
        // ImportImage.
        for (int j = 0; j < pFilter->GetFormatCount() && format < 0; ++j)
            if (m_registry.IsFormatSupported(pFilter->GetFormat(j), 0) &&
                CDataFilter::IsResolutionUsable(pFilter->GetFormat(j)) && pFilter->OpenPageData(j, kOpenRead))
                format = j;
        // Every later division by the resolutions rests on the check above.
        if (format < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
        CFormat* pFormat = pFilter->GetFormat(format);
        pPage = new CFaxPage(this);
        // The storage has to exist under a name of its own before image data can be imported into
        // the page.
        pPage->CreateStorage(GeneratePageName());
        int k = pPage->AddFormat(pFormat);
        pPage->GetFormat(k)->SetPageSize(kPageWidth, int(pFormat->GetPageSize().cy));
        pPage->ImportImage(pFilter, pFormat, k, NULL);
        pPage->GetPageSize(k);
        pFilter->ClosePageData();
        if (pFilter->OpenAnnotations(kOpenRead)) {
            pPage->LoadObjects(pFilter);
            pFilter->CloseAnnotations();
        }
        // From here the page belongs to the document's list, and the catch block must no longer
        // delete it.
        bListed = TRUE;
        if (bReplace)
            m_pages.Add(pPage);
        else
            InsertPage(-1, pPage);
        pFilter->ClosePage();
    } catch (CException*) {
        pFilter->ClosePage();
        if (!bListed)
            delete pPage;
        throw;
    }
}

void CFaxDoc::OnFileOpen()
{
    EndInPlaceEdit();
    CString name;
    if (DoPromptFileName(name, IDS_OPEN_TITLE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, 0, NULL))
        AfxGetApp()->OpenDocumentFile(name);
}

void CFaxDoc::OnFileImport()
{
    EndInPlaceEdit();
    CString name;
    if (!DoPromptFileName(name, IDS_FILE_IMPORT, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, 0, NULL))
        return;
    try {
        // Pages are added to the present document, so the views are told to redraw everything.
        if (LoadFromFile(name, FALSE))
            UpdateAllViews(NULL, 0, NULL);
    } catch (CException* e) {
        // Pages imported before the failure stay in the document, so the views are brought up to
        // date before the message appears.
        SendInitialUpdate();
        ReportSaveLoadException(name, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
    }
}

void CFaxDoc::OnFileRevert()
{
    EndInPlaceEdit();
    if (!IsModified() || GetPathName().IsEmpty())
        return;
    if (AfxMessageBox(IDS_FAX_ASK_REVERT, MB_YESNO) != IDYES)
        return;
    // A copy is taken because starting a new document can clear the path that is to be reopened.
    CString path = GetPathName();
    // The user has just agreed to lose the changes, so the document must not count as modified
    // when it is replaced.
    SetModifiedFlag(FALSE);
    if (OnNewDocument())
        AfxGetApp()->OpenDocumentFile(path);
}

// --- saving ----------------------------------------------------------------------

CString CFaxDoc::DefaultSaveName(const CString& title, const CString& extension)
{
    // Cut to eight characters first, then at the first character of the set: "Invoice#12" becomes
    // "Invoice#", then "Invoice", and with ".fax" the result is "Invoice.fax".
    CString name = title.Left(8);
    int cut = name.FindOneOf(" #%;/\\");
    if (cut >= 0)
        name = name.Left(cut);
    if (!extension.IsEmpty())
        name += extension;
    return name;
}

// Saves the whole document. With a name it writes straight away using the current filter; without
// one it asks, and the dialog may put another filter into m_pFileFilter. The previous filter is
// kept until the outcome is known, so that a failed save can restore it.
BOOL CFaxDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CFileFilter* pPrevious = m_pFileFilter;
    CString newName = lpszPathName != NULL ? lpszPathName : "";
    if (newName.IsEmpty()) {
        newName = GetPathName();
        if (bReplace && newName.IsEmpty()) {
            CString extension;
            if (GetDocTemplate() != NULL)
                GetDocTemplate()->GetDocString(extension, CDocTemplate::filterExt);
            else
                extension = DocumentFilterExtension();
            newName = DefaultSaveName(GetTitle(), extension);
        }
        // The dialog sets the filter only when the user's choice is accepted, so returning on a
        // cancel needs no restoring.
        if (!DoPromptFileName(newName, IDS_SAVE_AS_TITLE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                              GetPageCount(), &m_pFileFilter))
            return FALSE;
    }
    CWaitCursor wait;
    CPageSet pages;
    pages.AddRange(0, GetPageCount() - 1);
    if (!SaveWithFilter(newName, m_pFileFilter, &pages)) {
        // What was written under names of its own is gone already; the
        // file that stood under the name is untouched.
        if (m_pFileFilter != pPrevious) {
            // The pointers are equal when the user kept the document's type; deleting then would
            // destroy the filter still in use.
            delete m_pFileFilter;
            m_pFileFilter = pPrevious;
        }
        return FALSE;
    }
    // Path, filter and modified flag change only after the file is completely written, so a failed
    // save leaves all three describing the old file.
    SetPathName(newName);
    if (m_pFileFilter != pPrevious)
        delete pPrevious;
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Writes chosen pages to another file without taking over its name or filter for the document.
BOOL CFaxDoc::ExportPages(CPageSet* pPages)
{
    CString name;
    CFileFilter* pFilter = NULL;
    if (!DoPromptFileName(name, IDS_FILE_EXPORT, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE,
                          pPages->GetCount(), &pFilter))
        return FALSE;
    CWaitCursor wait;
    BOOL bSaved = SaveWithFilter(name, pFilter, pPages);
    // The dialog hands back the document's own filter when the type is the same; any other was
    // created for this export and is deleted here.
    if (pFilter != m_pFileFilter)
        delete pFilter;
    return bSaved;
}

// Settles what becomes of annotations the file type cannot hold, then writes. Exceptions from
// merging or writing are reported here and turned into FALSE, so callers need test just the
// result.
BOOL CFaxDoc::SaveWithFilter(LPCTSTR lpszPathName, CFileFilter* pFilter, CPageSet* pPages)
{
    EndInPlaceEdit();
    try {
        if (pFilter == NULL)
            return FALSE;
        if (HasAnnotations(-1) && !pFilter->HasCapability(CFileFilter::capAnnotations)) {
            switch (AfxMessageBox(IDS_FAX_ASK_MERGE, MB_YESNOCANCEL)) {
            case IDYES:
                // Merging replaces pages of the open document, not merely of the output, and so
                // remains in effect even if the write then fails. A cancelled merge throws and
                // ends in the catch block below, with nothing written.
                OnMergeAnnotations();
                break;
            case IDNO:
                DiscardAnnotations();
                break;
            default:
                return FALSE;
            }
        }
        return WritePages(lpszPathName, pFilter, pPages);
    } catch (CException* e) {
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
}

BOOL CFaxDoc::WritePages(LPCTSTR lpszPathName, CFileFilter* pFilter, CPageSet* pPages)
{
    CWaitCursor wait;
    // A file of no pages could not be opened again.
    int count = 0;
    // Starting one before the first page lets the first GetNext step land on it.
    for (int i = pPages->GetFirst() - 1; pPages->GetNext(i);)
        if (GetPage(i) != NULL)
            ++count;
    if (count == 0)
        AfxThrowFileException(CFileException::generic, -1, lpszPathName);

    // Declared outside the try block so that the handler can still discard the temporary files;
    // temp is a reference and relies on this object staying alive.
    CSafeSave save(lpszPathName, pFilter);
    const CString& temp = save.ChooseTempName(count);
    try {
        CFileException error;
        if (!pFilter->Open(temp, kOpenWrite, &error))
            AfxThrowFileException(error.m_cause, error.m_lOsError, lpszPathName);
        // The highest resolution is found per axis before anything is written, so the pages share
        // one target: 204 x 98 and 204 x 196 together give 204 x 196.
        CSize maxDpi(0, 0);
        for (int i = pPages->GetFirst() - 1; pPages->GetNext(i);) {
            CFaxPage* pPage = GetPage(i);
            if (pPage == NULL)
                continue;
            CSize dpi = pPage->GetResolution(0);
            maxDpi.cx = std::max(maxDpi.cx, dpi.cx);
            maxDpi.cy = std::max(maxDpi.cy, dpi.cy);
        }
        int output = 0;
        for (int i = pPages->GetFirst() - 1; pPages->GetNext(i);) {
            CFaxPage* pPage = GetPage(i);
            // Output numbers run without gaps: document pages 0, 3 and 4 are written as 0, 1 and
            // 2.
            if (pPage != NULL)
                WritePage(pFilter, pPage, output++, maxDpi);
        }
        // The filter must let go of the temporary file, opened for exclusive use, before it can
        // take the target's place. The old page count is read as an argument, thus before Commit
        // replaces the old file.
        pFilter->Close();
        save.Commit(output, ExistingPageCount(lpszPathName, pFilter));
    } catch (CException*) {
        // The filter is aborted first, since its files cannot be removed while it holds them open.
        pFilter->Abort();
        save.Discard();
        throw;
    }
    return TRUE;
}

void CFaxDoc::WritePage(CFileFilter* pFilter, CFaxPage* pPage, int nOutput, CSize maxDpi)
{
    if (!pFilter->OpenPage(nOutput, kOpenWrite))
        AfxThrowFileException(CFileException::generic);
    try {
        CFormat* pPageFormat = pPage->GetFormat(0);
        if (pPageFormat == NULL)
            AfxThrowFileException(CFileException::generic);
        for (int j = 0; j < pFilter->GetFormatCount(); ++j) {
            CFormat* pFormat = pFilter->GetFormat(j);
            CSize size = pPageFormat->GetPageSize();
            // The height is first expressed in square rows, then divided by the target's factor so
            // the page keeps its proportions. 1100 rows at 204 x 98 make 2200 square rows: 2200
            // rows at 204 x 196, or 1100 if the target is also 204 x 98.
            int squareHeight = VerticalFactor(pPageFormat->GetResolution()) * int(size.cy);
            CSize target = pFormat->GetResolution();
            // The format's own resolution is a lower limit; it is raised to the document's highest
            // but never reduced.
            target.cx = std::max(target.cx, maxDpi.cx);
            target.cy = std::max(target.cy, maxDpi.cy);
            pFormat->SetPageSize(int(size.cx), squareHeight / VerticalFactor(target));
            pFormat->SetResolution(int(target.cx), int(target.cy));
            // Size and resolution are set before the page data is opened, so the filter already
            // has the final values when writing starts.
            if (!pFilter->OpenPageData(j, kOpenWrite))
                AfxThrowFileException(CFileException::generic);
            pPage->ExportImage(pFilter, pFormat, 0, NULL);
            pFilter->ClosePageData();
            if (pPage->GetObjectCount() > 0 && pFilter->HasCapability(CFileFilter::capAnnotations)) {
                if (!pFilter->OpenAnnotations(kOpenWrite))
                    AfxThrowFileException(CFileException::generic);
                pPage->SaveObjects(pFilter);
                pFilter->CloseAnnotations();
            }
        }
        pFilter->ClosePage();
    } catch (CException*) {
        pFilter->ClosePage();
        throw;
    }
}
