// The application's documents: templates, opening, recent files, and the
// shell's requests (file types, DDE open commands).
#include "DocView.h"
#include "FrameworkStrings.h"
#include "CommonDialogRunner.h"

#include <commdlg.h>
#include <cstring>

// Keeps the application's list of document templates and passes requests to open, save, close and
// register documents on to them. File Open, the recent-file commands and the shell's DDE commands
// all end in CWinApp::OpenDocumentFile, which asks the templates how well they match the path. The
// order of AddDocTemplate calls matters: the first template serves File New, supplies the File
// Open filter and wins a tie between equal matches. EnableShellOpen has to run before
// RegisterShellFileTypes if the file types are to be registered with DDE commands.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templateList.AddTail(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

// Moves pos on to the next template, or sets it to null after the last one, which is what ends the
// loops below. pos must not be null on entry.
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return (CDocTemplate*)m_templateList.GetNext(pos);
}

int CWinApp::GetOpenDocumentCount()
{
    int nCount = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;)
        {
            // Called only to advance posDoc; the returned document is not needed for the count.
            pTemplate->GetNextDoc(posDoc);
            ++nCount;
        }
    }
    return nCount;
}

// The template that fits the file best; a document already open under the
// name is brought to the front instead of being opened twice.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    TCHAR full[MAX_PATH];
    LPTSTR filePart = nullptr;
    // Templates compare full paths, so a relative name is resolved against the current directory
    // first. If that fails, the name is used as given, cut to MAX_PATH - 1 characters.
    if (::GetFullPathName(lpszFileName, MAX_PATH, full, &filePart) == 0)
        lstrcpyn(full, lpszFileName, MAX_PATH);

    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    // The search relies on the order of the Confidence values. Starting at noAttempt means that a
    // template answering just that is not chosen, and the strict comparison keeps the earlier of
    // two equal matches.
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(full, pMatch);
        if (match > bestMatch)
        {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        // No better answer is possible once a template already holds the document, so the
        // remaining templates are not asked.
        if (match == CDocTemplate::yesAlreadyOpen)
        {
            pOpenDocument = pMatch;
            break;
        }
    }

    if (pOpenDocument != nullptr)
    {
        // Only the document's first view is used to find a frame to activate. A document without
        // views is still returned as open.
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        if (pos != nullptr)
        {
            CFrameWnd* pFrame = pOpenDocument->GetNextView(pos)->GetParentFrame();
            if (pFrame != nullptr)
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    // Reached when there are no templates or none of them rated the file above noAttempt. The user
    // has been told by the time null is returned, so callers need not show this message again.
    if (pBestTemplate == nullptr)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(full);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->Add(lpszPathName);
}

// Stops at the first template that returns FALSE; the templates after it are not asked. TRUE means
// that all of them agreed, which is also the result for an empty list.
BOOL CWinApp::SaveAllModified()
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
    {
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

void CWinApp::OnFileNew()
{
    POSITION pos = GetFirstDocTemplatePosition();
    if (pos == nullptr)
        return;
    // The null path stands for a document without a file. With several templates the first one is
    // taken without asking the user.
    GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

// fileName is both the name first shown and the result; it changes only when the dialog returns
// success. A title id of 0 leaves the dialog its default title.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    // Filter "name|*.ext|All Files (*.*)|*.*" in the dialog's own form.
    CString filter, filterName, filterExt;
    if (pTemplate != nullptr && pTemplate->GetDocString(filterName, CDocTemplate::filterName) &&
        pTemplate->GetDocString(filterExt, CDocTemplate::filterExt) && !filterName.IsEmpty() && !filterExt.IsEmpty())
    {
        filter += filterName;
        filter += '|';
        filter += '*';
        filter += filterExt;
        filter += '|';
    }
    // The closing double bar becomes the double null that ends an OPENFILENAME filter list.
    filter += _T("All Files (*.*)|*.*||");
    LPTSTR pch = filter.GetBuffer(filter.GetLength());
    // Each bar becomes a null in place. For "Text" and ".txt" the list reads "Text", "*.txt", "All
    // Files (*.*)", "*.*" and then an empty string. The loop does not stop at the nulls it writes,
    // because it steps past each one before testing the next character.
    for (LPTSTR p = pch; *p != 0; ++p)
        if (*p == '|')
            *p = 0;

    TCHAR file[MAX_PATH];
    lstrcpyn(file, fileName, MAX_PATH);
    CString title;
    if (nIDSTitle != 0)
        AfxLoadString(nIDSTitle, title);
    OPENFILENAME ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = AfxGetMainWnd()->GetSafeHwnd();
    ofn.lpstrFilter = pch;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.IsEmpty() ? nullptr : (LPCTSTR)title;
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    // The default extension is given without its dot, so ".txt" is passed as "txt".
    if (!filterExt.IsEmpty())
        ofn.lpstrDefExt = (LPCTSTR)filterExt + 1;
    BOOL bResult = AfxGetCommonDialogRunner()->RunFileDialog(nullptr, &ofn, bOpenFileDialog);
    // The buffer must stay valid until the dialog has closed, as ofn points into it. Length 0 then
    // drops the text, which with its embedded nulls is no longer a usable string.
    filter.ReleaseBuffer(0);
    if (bResult)
        fileName = file;
    return bResult;
}

void CWinApp::OnFileOpen()
{
    CString newName;
    POSITION pos = GetFirstDocTemplatePosition();
    // The first template only supplies the filter. OpenDocumentFile compares the chosen file with
    // the whole list, so another template may open it.
    CDocTemplate* pTemplate = pos != nullptr ? GetNextDocTemplate(pos) : nullptr;
    if (!DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, pTemplate))
        return;
    OpenDocumentFile(newName);
}

void CWinApp::OnOpenRecentFileCommand(UINT nID)
{
    OnOpenRecentFile(nID);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // Command ids run on from ID_FILE_MRU_FILE1, so that id gives index 0 and the next gives 1.
    // The cast turns an id below the range into a negative index, which the next test rejects.
    int nIndex = (int)(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that no longer opens leaves the list.
    if (OpenDocumentFile((*m_pRecentFileList)[nIndex]) == nullptr)
        m_pRecentFileList->Remove(nIndex);
    // TRUE means that the id named a list entry, not that the file opened.
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (m_pRecentFileList == nullptr)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::EnableShellOpen()
{
    // The atoms double as the "already enabled" mark. Global atoms are reference counted, so
    // adding them again would raise their counts.
    if (m_atomApp != 0 || m_atomSystemTopic != 0)
        return;
    m_atomApp = ::GlobalAddAtom(m_pszExeName != nullptr ? m_pszExeName : _T(""));
    m_atomSystemTopic = ::GlobalAddAtom(_T("system"));
}

// Sets the default value of a key under HKEY_CLASSES_ROOT; RegSetValue creates the key if it does
// not exist.
static BOOL SetRegKey(LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    return ::RegSetValue(HKEY_CLASSES_ROOT, lpszKey, REG_SZ, lpszValue, lstrlen(lpszValue) * sizeof(TCHAR)) == ERROR_SUCCESS;
}

// HKEY_CLASSES_ROOT entries: .ext -> type id, type id -> name, its icon and
// its open (and, with DDE, ddeexec) command.
void CWinApp::RegisterShellFileTypes(BOOL)
{
    // The short form of the program's path has no blanks to quote.
    TCHAR modulePath[MAX_PATH], shortForm[MAX_PATH];
    ::GetModuleFileName(m_hInstance, modulePath, MAX_PATH);
    CString shortPath = ::GetShortPathName(modulePath, shortForm, MAX_PATH) > 0 ? shortForm : modulePath;
    // GetShortPathName can fail or return a path that still has blanks. Without quotes the shell
    // could end the program name at the first blank.
    if (shortPath.Find(' ') >= 0)
        shortPath = _T("\"") + shortPath + _T("\"");
    for (POSITION pos = GetFirstDocTemplatePosition(); pos != nullptr;)
    {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString typeId, typeName, ext;
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        if (typeName.IsEmpty())
            typeName = typeId;
        // The type's own key is written first; if that fails, nothing else is registered for this
        // template.
        if (!SetRegKey(typeId, typeName))
            continue;
        CString open = shortPath + _T(" \"%1\"");
        // A nonzero atom shows that EnableShellOpen has run. The file name then travels in the
        // ddeexec text and the command line gets only /dde; otherwise the command line carries the
        // name as "%1".
        if (m_atomApp != 0)
        {
            SetRegKey(typeId + _T("\\shell\\open\\ddeexec"), _T("[open(\"%1\")]"));
            open = shortPath + _T(" /dde");
        }
        SetRegKey(typeId + _T("\\shell\\open\\command"), open);
        SetRegKey(typeId + _T("\\DefaultIcon"), shortPath + _T(",1"));
        // The extension is linked last, once the type it points to has its commands. A template
        // without an extension still gets its type entries.
        if (pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
            SetRegKey(ext, typeId);
    }
}

// The shell's commands: [open("path")], [print("path")].
BOOL CWinApp::OnDDECommand(LPTSTR lpszCommand)
{
    CString command = lpszCommand;
    CString verb;
    BOOL bPrint = FALSE;
    // The prefixes are compared without regard to case, and their lengths, 7 and 8, include the
    // opening quote. What is left in verb starts with the path.
    if (command.Left(7).CompareNoCase(_T("[open(\"")) == 0)
        verb = command.Mid(7);
    else if (command.Left(8).CompareNoCase(_T("[print(\"")) == 0)
    {
        verb = command.Mid(8);
        bPrint = TRUE;
    }
    else
        return FALSE;
    // The path ends at the next quote. [open("C:\a.txt")] leaves C:\a.txt")] in verb, nEnd is 8
    // and the path is C:\a.txt. Text after that quote is ignored.
    int nEnd = verb.Find('"');
    if (nEnd < 0)
        return FALSE;
    CString path = verb.Left(nEnd);
    CDocument* pDoc = OpenDocumentFile(path);
    if (pDoc == nullptr)
        return FALSE;
    if (bPrint && m_pMainWnd != nullptr)
    {
        // SendMessage returns only after the window has handled the command, so WM_CLOSE is not
        // sent until the print handler has returned.
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
    return TRUE;
}
