/*
 * Ties a resource number to the document, frame and view classes that belong together, and creates
 * documents and frames from them by runtime class. A new document is linked to its template at
 * once; the frame then gets both in a CCreateContext. Matching, saving and closing walk the
 * documents through GetFirstDocPosition and GetNextDoc, which derived templates supply.
 */
#include "DocView.h"
#include "FrameworkStrings.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_bAutoDelete(TRUE)
{
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // The constructor calls this, when an override in a derived class does not run yet. Strings
    // already present are kept, so a second call changes nothing.
    if (m_strDocStrings.IsEmpty())
        AfxLoadString(m_nIDResource, m_strDocStrings);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // Part i of "title\ndocName\nfileNewName\nfilter\next\ntypeId\ntypeName".
    rString.Empty();
    LPCTSTR p = m_strDocStrings;
    // Each step passes one '\n'; for filterExt, value 4, four are passed. Too few parts give
    // FALSE, while an empty part gives TRUE and an empty string, so callers test both.
    for (int i = 0; i < (int)index; ++i)
    {
        while (*p != 0 && *p != '\n')
            ++p;
        if (*p == 0)
            return FALSE;
        ++p;
    }
    LPCTSTR end = p;
    while (*end != 0 && *end != '\n')
        ++end;
    rString = CString(p, (int)(end - p));
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // Compared as text without regard to case, so the path must have the full form that
        // SetPathName stores. Documents without a path never match.
        if (!pDoc->GetPathName().IsEmpty() && lstrcmpi(pDoc->GetPathName(), lpszPathName) == 0)
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty())
    {
        // For C:\a\note.txt (13 characters) and .txt (4) nDot is 9, where the extension starts; a
        // path shorter than the extension gives a negative value.
        int nDot = lstrlen(lpszPathName) - ext.GetLength();
        if (nDot >= 0 && lstrcmpi(lpszPathName + nDot, ext) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    // The cast is unchecked: the class must derive from CDocument.
    CDocument* pDocument = (CDocument*)m_pDocClass->CreateObject();
    if (pDocument != nullptr)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Lives on the stack, so the frame can use it only until LoadFrame returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (m_pFrameClass == nullptr)
        return nullptr;
    CFrameWnd* pFrame = (CFrameWnd*)m_pFrameClass->CreateObject();
    if (pFrame == nullptr)
        return nullptr;
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
    {
        // The first refusal stops the walk; documents saved before it stay saved.
        if (!GetNextDoc(pos)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Closes without asking, so SaveAllModified has to run first if changes are to be kept.
    for (POSITION pos = GetFirstDocPosition(); pos != nullptr;)
    {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}
