/*
 * Keeps a document's path, title, modified state and list of views, and moves its data to and from
 * files through Serialize. Opening and saving share one pattern: GetFile, an archive over the
 * file, ReleaseFile, and a report to the user on failure. The save commands go through DoFileSave
 * or DoSave to OnSaveDocument. Removing the last view leads through OnChangedViewList to
 * OnCloseDocument, which may delete the object, so code after such a call must not use it.
 */
#include "DocView.h"
#include "FrameworkStrings.h"

#include <memory>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() : m_pDocTemplate(nullptr), m_bModified(FALSE), m_bAutoDelete(TRUE), m_bEmbedded(FALSE)
{
}

CDocument::~CDocument()
{
    // Views still attached must not point here any more.
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        GetNextView(pos)->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    // The template must not keep a pointer to a deleted document.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    TCHAR full[MAX_PATH];
    LPTSTR filePart = nullptr;
    // With C:\work as the current directory, docs\a.txt becomes the path C:\work\docs\a.txt and
    // the title a.txt. Without a file part, as for a path that ends in a backslash, the given name
    // serves as both.
    if (::GetFullPathName(lpszPathName, MAX_PATH, full, &filePart) == 0 || filePart == nullptr)
    {
        m_strPathName = lpszPathName;
        SetTitle(lpszPathName);
    }
    else
    {
        m_strPathName = full;
        SetTitle(filePart);
    }
    if (bAddToMRU)
        AfxGetApp()->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    // The back link is set before the hook runs, so OnChangedViewList finds list and view in
    // agreement.
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos == nullptr)
        return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // The last view gone takes an auto-deleting document with it.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
    {
        OnCloseDocument();
        // The document may be deleted by now; going on to UpdateFrameCounts would use freed
        // memory.
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        // Two views in one frame merely set the same bit twice.
        if (pFrame != nullptr)
            pFrame->DelayUpdateFrameTitle();
    }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        CView* pView = GetNextView(pos);
        // The sender is taken to show its own change already; a null pSender leaves no view out.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::SendInitialUpdate()
{
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
        GetNextView(pos)->OnInitialUpdate();
}

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Without a path the next save asks for a name.
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Frees the CFile when Open fails or throws; release then hands it to the caller.
    std::unique_ptr<CFile> file(new CFile);
    if (!file->Open(lpszFileName, nOpenFlags, pError))
        return nullptr;
    return file.release();
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    // Close can throw. The delete below is then skipped, and the caller's catch block comes back
    // with bAbort set, so the file is deleted just once.
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr)
    {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // Comes after the file is open, so a file that cannot be opened leaves the old data in place.
    DeleteContents();
    SetModifiedFlag();  // dirty while loading
    try
    {
        CWaitCursor wait;
        // The archive lives inside the try block, so it is gone before the catch block frees the
        // file; bNoFlushOnDelete keeps its destructor from flushing after an error.
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        // The file is let go before the message box appears, so it is not held open while the user
        // reads. The half-loaded data is then dropped.
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    CFile* pFile = GetFile(lpszPathName, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr)
    {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try
    {
        CWaitCursor wait;
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        Serialize(saveArchive);
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        ReleaseFile(pFile, TRUE);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    // Reached only on success, so after a failed save the document still counts as modified and
    // the user is asked again on closing.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Closing the frames destroys the views; the document must outlive them.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag still set, removing the last view below would call OnCloseDocument a second
    // time through OnChangedViewList and delete the document inside this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        // The head is fetched anew each time, since destroying one frame can take several views
        // with it.
        CView* pView = (CView*)m_viewList.GetHead();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else
        {
            RemoveView(pView);
        }
        // Makes each pass remove at least the head, or the loop would not end. The view may be
        // destroyed by now, so pView is only compared unless it is still listed.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);     // a view outside any frame, or one that survived its frame
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

static void FileTitleOf(LPCTSTR lpszPathName, CString& title)
{
    // For C:\docs\a.txt name moves past the colon and both backslashes to a.txt; a name without
    // separators is taken whole.
    LPCTSTR name = lpszPathName;
    for (LPCTSTR p = lpszPathName; *p != 0; ++p)
    {
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    }
    title = name;
}

// Does not delete e: the open and save functions pass a CFileException from their own stack, and
// their catch blocks delete what they caught. A null e gives the default text.
void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    UINT nIDP = nIDPDefault;
    // The help context stays with the operation that failed, even when the text is chosen by cause
    // below.
    UINT nHelpContext = nIDPDefault;
    CString prompt;
    if (e != nullptr)
    {
        if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
            return;     // the user has been told already
        if (e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        {
            switch (((CArchiveException*)e)->m_cause)
            {
            // These four mean that the data is not what Serialize expects, so they share one
            // message.
            case CArchiveException::badSchema:
            case CArchiveException::badClass:
            case CArchiveException::badIndex:
            case CArchiveException::endOfFile:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            default:
                break;
            }
        }
        else if (e->IsKindOf(RUNTIME_CLASS(CFileException)))
        {
            switch (((CFileException*)e)->m_cause)
            {
            case CFileException::fileNotFound:
            case CFileException::badPath:
                nIDP = AFX_IDP_FAILED_INVALID_PATH;
                break;
            case CFileException::diskFull:
                nIDP = AFX_IDP_FAILED_DISK_FULL;
                break;
            case CFileException::accessDenied:
            case CFileException::sharingViolation:
                // The same cause reads differently by direction: a sharing violation while saving
                // reports a write problem, while opening a read problem.
                nIDP = bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
                break;
            case CFileException::hardIO:
                nIDP = bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
                break;
            default:
                break;
            }
        }
        else if (e->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        {
            nIDP = AFX_IDP_FAILED_MEMORY_ALLOC;
        }
    }
    CString title;
    FileTitleOf(lpszPathName != nullptr ? lpszPathName : _T(""), title);
    AfxFormatString1(prompt, nIDP, title);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nHelpContext);
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame on the same document keeps it open without asking.
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;)
    {
        CFrameWnd* pFrame = GetNextView(pos)->GetParentFrame();
        if (pFrame != nullptr && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

// TRUE means the caller may go on: there was nothing to save, it was saved, or the changes are
// given up. FALSE means Cancel, or a save that failed or was cancelled.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName;
    if (name.IsEmpty())
        name = m_strTitle;
    if (name.IsEmpty())
        AfxLoadString(AFX_IDS_UNTITLED, name);
    else
        FileTitleOf(name, name);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;    // IDNO: the changes are dropped
    }
}

BOOL CDocument::DoFileSave()
{
    DWORD dwAttrib = ::GetFileAttributes(m_strPathName);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without its own test a missing file would look
    // read-only. A file that is read-only leads to the prompt for another name.
    if (m_strPathName.IsEmpty() || (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName != nullptr ? lpszPathName : _T("");
    if (newName.IsEmpty())
    {
        newName = m_strPathName;
        // A document without a path is offered its title plus the template's extension, as Report
        // and .txt give Report.txt; one with a path is offered that path.
        if (bReplace && newName.IsEmpty())
        {
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
                newName += ext;
        }
        if (!AfxGetApp()->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    // Set after the prompt, so the wait cursor does not show over the file dialog.
    CWaitCursor wait;
    if (!OnSaveDocument(newName))
    {
        if (lpszPathName == nullptr)
            ::DeleteFile(newName);  // no half-written file under a name the user just chose
        return FALSE;
    }
    // Done after the save has succeeded, so a failed one leaves the old path and title in place.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // May delete this document, so nothing may follow that uses it.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; the template gets the commands they leave.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
