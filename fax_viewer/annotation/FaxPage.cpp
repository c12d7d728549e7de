/*
 * Keeps a page's annotations and its image streams together and reports changes to the document.
 * Edits through the list methods set the object's page, send the views a hint and mark the page
 * modified, while copying and loading fill the list silently. Each image has a key that names both
 * its format and its stream; CachedStream opens the stream on first use, keeps it and hands out
 * duplicates, on which the open, create, import and export methods build. CreateStorage or
 * CopyFrom must supply the storage before image data can be reached. ReleaseContents takes it all
 * down again, streams before storage.
 */
#include "FaxPage.h"

#include "AnnotationObject.h"
#include "AnnotationStore.h"
#include "Archive.h"
#include "DataFilter.h"
#include "FaxFormat.h"
#include "FileException.h"
#include "OleException.h"
#include "OleStreamFile.h"
#include "ObjectHint.h"
#include "PageDisplay.h"
#include "WideString.h"

#include <memory>

namespace {

// In transacted mode changes stay pending until a commit, which is what lets ReleaseContents
// discard them with Revert.
const DWORD kStorageMode = STGM_TRANSACTED | STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
const int kUnknownHeight = 269;

// Closes and deletes a duplicate stream on every way out; aborts it when
// an exception is on its way.
struct StreamCloser
{
    // Owned by this struct. NULL, either from the start or after Close, turns the destructor into
    // a no-op.
    COleStreamFile* pStream;
    ~StreamCloser()
    {
        if (pStream == NULL)
            return;
        // Abort closes without throwing, unlike Close; a throw from here during unwinding would
        // end the program.
        pStream->Abort();
        delete pStream;
    }
    void Close()
    {
        // If this throws, pStream is still set, so the destructor aborts and deletes the stream.
        pStream->Close();
        delete pStream;
        pStream = NULL;
    }
};

} // namespace

// The document is not owned, yet ReleaseContents calls it from the destructor, so it must outlive
// the page.
CFaxPage::CFaxPage(CPageServices* pDocument)
    : m_pDocument(pDocument), m_lpStorage(NULL), m_streams(10), m_nNextFormat(1), m_formats(10)
{
}

CFaxPage::~CFaxPage()
{
    ReleaseContents();
}

// --- annotation list ---------------------------------------------------------

void CFaxPage::SendHint(LPARAM lHint, CAnnotationObject* pObject, int nIndex)
{
    // The hint lives on the stack, so a view may use it only during the call.
    CObjectHint hint(pObject, nIndex);
    m_pDocument->UpdatePageViews(lHint, &hint);
}

CAnnotationObject* CFaxPage::GetObject(int i) const
{
    if (i < 0 || i >= m_objects.GetSize())
        return NULL;
    return static_cast<CAnnotationObject*>(m_objects.GetAt(i));
}

// The page takes ownership of the object: RemoveObject, ReplaceObject and ReleaseContents delete
// it.
int CFaxPage::AddObject(CAnnotationObject* pObject)
{
    pObject->SetPage(this);
    int index = int(m_objects.Add(pObject));
    SendHint(CObjectHint::hintObjectChanged, pObject, -1);
    m_pDocument->SetPageModified();
    return index;
}

int CFaxPage::InsertObject(int i, CAnnotationObject* pObject)
{
    // An index equal to the count is valid and appends. Others out of range also append, so the
    // result can differ from i: with 3 objects, index 9 returns 3.
    if (i < 0 || i > m_objects.GetSize())
        return AddObject(pObject);
    pObject->SetPage(this);
    m_objects.InsertAt(i, pObject);
    SendHint(CObjectHint::hintObjectChanged, pObject, -1);
    m_pDocument->SetPageModified();
    return i;
}

void CFaxPage::ReplaceObject(int i, CAnnotationObject* pObject)
{
    // On a bad index pObject is not taken over and still belongs to the caller.
    if (i < 0 || i >= m_objects.GetSize())
        return;
    CAnnotationObject* pOld = GetObject(i);
    // Sent while the old object still exists, so views can read the area it occupied; the hint
    // after SetAt covers the new one.
    SendHint(CObjectHint::hintObjectChanged, pOld, -1);
    delete pOld;
    pObject->SetPage(this);
    m_objects.SetAt(i, pObject);
    SendHint(CObjectHint::hintObjectChanged, pObject, -1);
    m_pDocument->SetPageModified();
}

void CFaxPage::RemoveObject(int i)
{
    if (i < 0 || i >= m_objects.GetSize())
        return;
    CAnnotationObject* pObject = GetObject(i);
    // Must precede the delete: the receivers get a live object and an index that is still right.
    SendHint(CObjectHint::hintObjectRemoving, pObject, i);
    delete pObject;
    m_objects.RemoveAt(i);
    m_pDocument->SetPageModified();
}

#ifdef _WIN32
void CFaxPage::DrawObjects(CPageDisplay* pDisplay, CDC* pDC)
{
    for (int i = 0; i < GetObjectCount(); ++i)
        GetObject(i)->Draw(pDisplay, pDC);
}

int CFaxPage::HitTestObjects(CPageDisplay* pDisplay, const CPoint& client)
{
    // Runs backwards because later objects are drawn on top: where objects 0 and 2 overlap, 2 is
    // hit.
    for (int i = GetObjectCount() - 1; i >= 0; --i)
        if (GetObject(i)->HitTest(pDisplay, client))
            return i;
    return -1;
}
#endif

// Appends clones, so the two pages never share an object. No hint goes out and the page is not
// marked modified.
void CFaxPage::CopyObjectsFrom(const CFaxPage* pSource)
{
    for (int i = 0; i < pSource->GetObjectCount(); ++i) {
        CAnnotationObject* pClone = pSource->GetObject(i)->Clone();
        pClone->SetPage(this);
        m_objects.Add(pClone);
    }
}

void CFaxPage::ObjectChanged(CAnnotationObject* pObject, BOOL bModified)
{
    SendHint(CObjectHint::hintObjectChanged, pObject, -1);
    // With bModified FALSE the views only refresh and the document stays unmodified.
    if (bModified)
        m_pDocument->SetPageModified();
}

void CFaxPage::SaveObjects(CFile* pFile)
{
    // The archive does not flush when destroyed, so the explicit Close below is what writes the
    // last buffered bytes.
    CArchive ar(pFile, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
    try {
        CAnnotationStore::StoreList(ar, m_objects);
        ar.Close();
    } catch (CException*) {
        // Detaches the archive from the file before the same exception goes on to the caller, who
        // has to delete it.
        ar.Abort();
        throw;
    }
}

void CFaxPage::LoadObjects(CFile* pFile)
{
    CArchive ar(pFile, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    // Objects are read into a separate array, so a failure halfway leaves m_objects untouched. On
    // success the pointers move over, appended to whatever the page already holds.
    CObArray loaded;
    try {
        CAnnotationStore::LoadList(ar, loaded);
        ar.Close();
    } catch (CException*) {
        ar.Abort();
        CAnnotationStore::DeleteAll(loaded);
        throw;
    }
    for (INT_PTR i = 0; i < loaded.GetSize(); ++i) {
        static_cast<CAnnotationObject*>(loaded.GetAt(i))->SetPage(this);
        m_objects.Add(loaded.GetAt(i));
    }
}

// --- storage and images ----------------------------------------------------

void CFaxPage::CreateStorage(LPCTSTR lpszName)
{
    CWideString wide(lpszName);
    LPSTORAGE lpStorage = NULL;
    LPSTORAGE lpRoot = m_pDocument->GetPageRootStorage();
    if (lpRoot == NULL)
        AfxThrowOleException(E_UNEXPECTED);
    HRESULT hr = lpRoot->CreateStorage(wide, kStorageMode, 0, 0, &lpStorage);
    if (FAILED(hr))
        AfxThrowOleException(hr);
    // Members are set only once the storage exists, so a failure leaves the page unchanged. The
    // name reference added here is given back in ReleaseContents.
    m_lpStorage = lpStorage;
    m_strStorageName = lpszName;
    m_pDocument->AddPageNameRef(lpszName);
}

void CFaxPage::CopyFrom(const CFaxPage* pSource)
{
    // The storage pointer is shared without an AddRef; the reference on the name is what keeps it
    // alive for both pages.
    m_lpStorage = pSource->m_lpStorage;
    m_strStorageName = pSource->m_strStorageName;
    if (!m_strStorageName.IsEmpty())
        m_pDocument->AddPageNameRef(m_strStorageName);
    // AddFormat clones each format and numbers the keys afresh in image order: on a new page three
    // images get "Format 1" to "Format 3". Shared streams are looked up by these keys.
    for (int i = 0; i < pSource->GetImageCount(); ++i)
        AddFormat(pSource->GetFormat(i));
    CopyObjectsFrom(pSource);
}

CFormat* CFaxPage::GetFormat(int i) const
{
    if (i < 0 || i >= m_imageKeys.GetSize())
        return NULL;
    return LookupFormat(m_imageKeys.GetAt(i));
}

// Stores a clone, so the caller keeps pFormat. The returned index is the image index used by the
// stream methods.
int CFaxPage::AddFormat(CFormat* pFormat)
{
    CString key = NewFormatName();
    ReserveFormatName(key);
    m_formats.SetAt(key, pFormat->Clone());
    return int(m_imageKeys.Add(key));
}

CString CFaxPage::NewFormatName()
{
    CString name;
    CObject* pFound;
    // Skips names already in the map, reserved ones included. With the counter at 1 and "Format 1"
    // taken, the result is "Format 2" and the counter ends at 3.
    do {
        name.Format("Format %lu", (unsigned long)m_nNextFormat);
        ++m_nNextFormat;
    } while (m_formats.Lookup(name, pFound));
    return name;
}

void CFaxPage::ReserveFormatName(LPCTSTR lpszKey)
{
    CObject* pFound;
    if (!m_formats.Lookup(lpszKey, pFound))
        m_formats.SetAt(lpszKey, NULL);
}

// NULL means either an unknown key or one that is only reserved.
CFormat* CFaxPage::LookupFormat(LPCTSTR lpszKey) const
{
    CObject* pFound = NULL;
    if (!m_formats.Lookup(lpszKey, pFound))
        return NULL;
    return static_cast<CFormat*>(pFound);
}

// Returns a duplicate that the caller must close and delete, while the original stays in m_streams
// until ReleaseContents. NULL means no storage or a bad index; a stream that cannot be opened
// throws.
COleStreamFile* CFaxPage::CachedStream(int i, BOOL bCreate)
{
    if (m_lpStorage == NULL || i < 0 || i >= m_imageKeys.GetSize())
        return NULL;
    void* pCached = NULL;
    COleStreamFile* pStream;
    if (m_streams.Lookup(WORD(i), pCached)) {
        pStream = static_cast<COleStreamFile*>(pCached);
    } else {
        std::unique_ptr<COleStreamFile> stream(new COleStreamFile);
        CFileException error;
        CString key = m_imageKeys.GetAt(i);
        BOOL opened = bCreate ? stream->CreateStream(m_lpStorage, key, 0x1012, &error)
                              : stream->OpenStream(m_lpStorage, key, 0x12, &error);
        if (!opened) {
            // A copy of this page may hold the stream open: work on a clone.
            COleStreamFile* pShared = m_pDocument->FindOpenStream(this, m_lpStorage, key);
            // The error still describes the failed open, so that is the cause the caller sees.
            if (pShared == NULL)
                AfxThrowFileException(error.m_cause, error.m_lOsError, key);
            stream.reset(static_cast<COleStreamFile*>(pShared->Duplicate()));
        }
        pStream = stream.release();
        m_streams.SetAt(WORD(i), pStream);
    }
    // A cached stream did not pass through CreateStream, so it is emptied here; otherwise 100 new
    // bytes over 500 old ones would leave 400 stale bytes behind.
    if (bCreate)
        pStream->SetLength(0);
    return static_cast<COleStreamFile*>(pStream->Duplicate());
}

COleStreamFile* CFaxPage::OpenImageStream(int i)
{
    return CachedStream(i, FALSE);
}

COleStreamFile* CFaxPage::CreateImageStream(int i)
{
    return CachedStream(i, TRUE);
}

// On success the stream is left to the filter, and the caller deletes only the filter. When the
// filter is NULL or its creation throws, the stream is freed here.
CDataFilter* CFaxPage::WrapImage(int i, BOOL bCreate)
{
    COleStreamFile* pStream = CachedStream(i, bCreate);
    if (pStream == NULL)
        return NULL;
    CDataFilter* pFilter = NULL;
    try {
        pFilter = m_pDocument->CreateDataFilter(pStream, GetFormat(i), bCreate ? CFile::modeCreate : 0, TRUE);
    } catch (CException*) {
        pStream->Abort();
        delete pStream;
        throw;
    }
    if (pFilter == NULL) {
        pStream->Abort();
        delete pStream;
    }
    return pFilter;
}

CDataFilter* CFaxPage::OpenImage(int i)
{
    return WrapImage(i, FALSE);
}

CDataFilter* CFaxPage::CreateImage(int i)
{
    return WrapImage(i, TRUE);
}

void CFaxPage::ImportImage(CFile* pSource, CFormat* pSourceFormat, int i, CProgressDlg* pProgress)
{
    StreamCloser target{CreateImageStream(i)};
    if (target.pStream == NULL)
        AfxThrowFileException(CFileException::generic, -1, m_strStorageName);
    CFormat* pFormat = GetFormat(i);
    // Without a source format the data is taken to be in the image's own format already. If this
    // throws, the StreamCloser aborts the stream.
    m_pDocument->TranscodePageData(target.pStream, pFormat, pSource,
                                   pSourceFormat != NULL ? pSourceFormat : pFormat, pProgress);
    // Closed explicitly so that a write error at closing reaches the caller; the destructor would
    // swallow it.
    target.Close();
}

// Mirror of ImportImage with the image as source; pDest is left open for the caller.
void CFaxPage::ExportImage(CFile* pDest, CFormat* pDestFormat, int i, CProgressDlg* pProgress)
{
    StreamCloser source{OpenImageStream(i)};
    if (source.pStream == NULL)
        AfxThrowFileException(CFileException::generic, -1, m_strStorageName);
    CFormat* pFormat = GetFormat(i);
    m_pDocument->TranscodePageData(pDest, pDestFormat != NULL ? pDestFormat : pFormat,
                                   source.pStream, pFormat, pProgress);
    source.Close();
}

CSize CFaxPage::GetPageSize(int i)
{
    CFormat* pFormat = GetFormat(i);
    if (pFormat == NULL)
        return CSize(1728, 2156);
    CSize size = pFormat->GetPageSize();
    // A height below 1 means not yet known: the lines are counted from the image and written back
    // to the format, so a successful count is not repeated.
    if (size.cy < 1) {
        CDataFilter* pFilter = NULL;
        try {
            pFilter = OpenImage(i);
            if (pFilter != NULL) {
                size.cy = pFilter->GetLineCount();
                pFormat->SetPageSize(int(size.cx), int(size.cy));
            }
        } catch (CException* e) {
            // A failed read is dropped on purpose here, as a size must be returned anyway; a
            // converted height below 1 ends as kUnknownHeight.
            e->Delete();
        }
        delete pFilter;
    }
    // The height in square pixels of the horizontal resolution, by the true
    // ratio of the resolutions (a 204 x 391 dpi page keeps its length).
    int height = CPageDisplay::LinesToDocRows(size.cy, pFormat->GetResolution());
    if (height < 1)
        height = kUnknownHeight;
    return CSize(size.cx, height);
}

CSize CFaxPage::GetResolution(int i) const
{
    CFormat* pFormat = GetFormat(i);
    if (pFormat != NULL)
        return pFormat->GetResolution();
    // Without a format the defaults of a new CFaxFormat apply.
    CFaxFormat fresh;
    return fresh.GetResolution();
}

// Searches only the cache and opens nothing. The stream stays the page's, so callers may duplicate
// it but not close or delete it.
COleStreamFile* CFaxPage::PeekOpenStream(LPCTSTR lpszKey) const
{
    for (int i = 0; i < m_imageKeys.GetSize(); ++i) {
        void* pCached = NULL;
        if (m_imageKeys.GetAt(i) == lpszKey && m_streams.Lookup(WORD(i), pCached))
            return static_cast<COleStreamFile*>(pCached);
    }
    return NULL;
}

void CFaxPage::ReleaseContents()
{
    POSITION pos = m_streams.GetStartPosition();
    while (pos != NULL) {
        WORD key;
        void* pStream;
        m_streams.GetNextAssoc(pos, key, pStream);
        COleStreamFile* pFile = static_cast<COleStreamFile*>(pStream);
        // This also runs from the destructor, so no exception may leave: a stream that fails to
        // close is aborted, then deleted.
        try {
            pFile->Close();
        } catch (CException* e) {
            e->Delete();
            pFile->Abort();
        }
        delete pFile;
    }
    m_streams.RemoveAll();

    pos = m_formats.GetStartPosition();
    while (pos != NULL) {
        CString key;
        CObject* pFormat;
        m_formats.GetNextAssoc(pos, key, pFormat);
        // Reserved names hold NULL, for which delete does nothing.
        delete pFormat;
    }
    m_formats.RemoveAll();
    m_imageKeys.RemoveAll();

    CAnnotationStore::DeleteAll(m_objects);

    if (m_lpStorage != NULL) {
        // Only the last holder touches the storage: with three pages sharing it the count returns
        // 2, 1 and 0, and the third reverts and releases.
        if (m_pDocument->ReleasePageNameRef(m_strStorageName) == 0) {
            m_lpStorage->Revert();
            m_lpStorage->Release();
        }
    }
    // Clearing both members makes a second call harmless, such as the destructor after an explicit
    // release.
    m_lpStorage = NULL;
    m_strStorageName.Empty();
}
