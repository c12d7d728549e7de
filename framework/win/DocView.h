// Documents, their templates, views and frame windows.
#pragma once

#include "WinApp.h"

// Declared ahead because the classes refer to one another in both directions: a document lists its
// views and knows its template, a view points back to its document, and a template creates
// documents and frames. CPrintInfo, CControlBar and CDockState appear here only through pointers
// and references, so their definitions are not needed.
class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;
struct CPrintInfo;
class CControlBar;
class CDockState;

// What a frame needs to create its view for a document.
struct CCreateContext
{
    // The class from which the frame creates its view; CreateNewFrame takes it from the template.
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    // Stays null in the context that CDocTemplate::CreateNewFrame builds.
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// Frame styles in the class-specific bits of the window style.
#define FWS_ADDTOTITLE 0x00008000L
// These values lie in the low 16 bits of the style, which Windows leaves to each window class.
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

// Holds the data behind a set of views, with its file name and modified state. With m_bAutoDelete
// set, closing ends in "delete this", so such a document must be created with new and not used
// after its last view is removed.
class CDocument : public CCmdTarget
{
    // Gives type information only: a concrete document class needs DECLARE_DYNCREATE before its
    // template can create it by CreateObject.
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // SaveModified asks through this virtual function, so an override can work out the state
    // instead of relying on the flag.
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views, in the order they were added.
    virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    // Moves rPosition on before returning, so the caller may remove the returned view and still
    // continue the walk. The unchecked cast relies on the list holding CView pointers, as AddView
    // puts them there.
    virtual CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    void AddView(CView* pView);
    // May delete the document: removing the last view calls OnCloseDocument when m_bAutoDelete is
    // set. A view that is not in the list is ignored.
    void RemoveView(CView* pView);
    // Every view but pSender hears OnUpdate(pSender, lHint, pHint).
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    void SendInitialUpdate();
    virtual void OnChangedViewList();
    // Asks the frame of each view to rebuild its title at idle time; the title does not change
    // within the call.
    void UpdateFrameCounts();

    // Runs before a new or opened document is filled, after a failed load and on closing, so an
    // override must cope with data that is already empty or only partly loaded.
    virtual void DeleteContents();
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    // Tells the user why a file could not be opened or saved.
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // The returned file belongs to the caller, who gives it back through ReleaseFile. Null means
    // failure, with the cause in pError.
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    // TRUE lets the frame close. The user is asked to save only when no other frame shows the
    // document.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL SaveModified();
    // Called by OnCloseDocument just before it destroys a frame, while the frame and its views
    // still exist.
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // A null or empty name asks the user for one. With bReplace FALSE the document keeps its own
    // path and title, as when saving a copy.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    // Set by CDocTemplate::AddDocument and cleared by RemoveDocument; null for a document without
    // a template.
    CDocTemplate* m_pDocTemplate;
    // CView pointers, not owned: the document's destructor clears the back links of the views but
    // does not delete them.
    CPtrList m_viewList;
    BOOL m_bModified;
    BOOL m_bAutoDelete;     // deleted when its last view goes
    BOOL m_bEmbedded;

    DECLARE_MESSAGE_MAP()
};

// Abstract: how the open documents are stored is left to derived templates, while creation,
// matching and saving are done here on top of their virtual functions.
class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
public:
    ~CDocTemplate() override;

    // The parts of the template's string resource, separated by '\n'.
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;
    virtual void LoadTemplate();

    // Null when there is no document; the loops over the documents end on null.
    virtual POSITION GetFirstDocPosition() const = 0;
    // Has to move rPos on before returning, since CloseAllDocuments may delete the document it has
    // just been given.
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    // Ordered by strength, so the answers of several templates can be compared by value. The base
    // MatchDocType returns only the last three.
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative, yesAlreadyOpen };
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;

    // Serves twice: for the string with the document's names and for the resources that LoadFrame
    // takes.
    UINT m_nIDResource;
    // Null here makes CreateNewDocument return null, as a null m_pFrameClass does for
    // CreateNewFrame.
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    BOOL m_bAutoDelete;
};

// One document at a time: opening another reuses the document and frame.
class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    // The template's single document, in place of a list; hence the overrides of the position
    // functions above.
    CDocument* m_pOnlyDoc;
};

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
protected:
    CView();
public:
    ~CView() override;

    // Null before the view is added to a document, and again after RemoveView or the destruction
    // of the document.
    CDocument* GetDocument() const { return m_pDocument; }
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    virtual void OnDraw(CDC* pDC) = 0;
    // Reached from CDocument::SendInitialUpdate, which calls it for each attached view.
    virtual void OnInitialUpdate();
    // pSender is the view whose change caused the call, or null when the change came from
    // elsewhere; UpdateAllViews leaves that view itself out.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // Printing hooks; the printing machinery itself calls them.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The print dialog, or the default printer for a direct run; and the
    // print loop of ID_FILE_PRINT and ID_FILE_PRINT_DIRECT (framework/ext).
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    void OnFilePrint();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    CDocument* m_pDocument;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
    friend class CDocument;
};

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView();
public:
    ~CScrollView() override;

    static const SIZE sizeDefault;

    // Sizes in logical units of nMapMode; a default page is a tenth of the
    // total, a default line a tenth of the page.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const;
    // The same position as GetScrollPosition, but in device pixels instead of logical units.
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return CSize(m_totalLog.cx, m_totalLog.cy); }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt);
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void CenterOnPoint(CPoint ptCenter);

    // The client size as it would be without scroll bars (size), and the
    // size of the bars (sizeSb); FALSE when there is no room for them.
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb);
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove, BOOL bInsideClient);
    void UpdateBars();

    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    int m_nMapMode;
    // The total in logical units; m_totalDev holds the same extent in pixels. In MM_LOENGLISH at
    // 96 pixels per inch, 1000 units are 10 inches or 960 pixels.
    CSize m_totalLog;
    CSize m_totalDev;
    // The steps for one page and, in m_lineDev, one line of scrolling. By the default of a tenth,
    // a total of 1000 gives a page of 100 and a line of 10.
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter;
    // Showing or hiding a scroll bar changes the client area and so causes another WM_SIZE; the
    // flag marks that an update is already running.
    BOOL m_bInsideUpdate;

    // Takes pixels, unlike ScrollToPosition, which takes logical units.
    void ScrollToDevicePosition(POINT ptDev);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()
};

// A frame whose LoadFrame fails has already deleted itself, so it must be created with new and the
// pointer dropped after FALSE.
class CFrameWnd : public CWnd
{
    // Unlike CDocument and CView, this class can itself be named as a template's frame class,
    // since CreateObject works on it.
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Menu, accelerators, icon and title from resource nIDResource.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    // Virtual so that a frame that holds child frames can return the active child instead.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void ActivateFrame(int nCmdShow = -1);
    // Not virtual: templates reach it through CDocTemplate::InitialUpdateFrame, which is the place
    // for an override.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    // Only sets a bit, so many requests before the next idle time amount to one title update.
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    // With bNotify the flags gain 8 + 4 = 12, else 8. A later call with FALSE does not take back a
    // notification already asked for.
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
    virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }
    // The idle and help-mode prompts are resting states and not a command being tracked, so they
    // give FALSE just as 0 does.
    virtual BOOL IsTracking() const { return m_nIDTracking != 0 && m_nIDTracking != AFX_IDS_HELPMODEMESSAGE &&
                                             m_nIDTracking != AFX_IDS_IDLEMESSAGE; }

    // Status line: the prompt of a command is its string's first line.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();

    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;
    // Control bars and docking (framework/ext).
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    void SaveBarState(LPCTSTR lpszProfileName);
    void LoadBarState(LPCTSTR lpszProfileName);
    void GetDockState(CDockState& state);
    void SetDockState(const CDockState& state);

    virtual void OnSetPreviewMode(BOOL, void*) {}
    // Calls must be paired with EndModalState: m_cModalStack counts the levels, and InModalState
    // stays TRUE until it is back at 0.
    void BeginModalState();
    void EndModalState();
    BOOL InModalState() const { return m_cModalStack != 0; }

    // Powers of two, combined in m_nIdleFlags: a title and a layout request together give 2 + 8 =
    // 10.
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };

    DWORD m_dwPromptContext;    // help context while a message box is up
    UINT m_nIDHelp;
    UINT m_nIDTracking;         // the prompt the status line should show
    UINT m_nIDLastMessage;      // the prompt it shows
    BOOL m_bAutoMenuEnable;     // items without handler are disabled
    HMENU m_hMenuDefault;
    HACCEL m_hAccelTable;
    CString m_strTitle;
    CView* m_pViewActive;
    UINT m_nIdleFlags;
    CRect m_rectBorder;
    BOOL m_bInRecalcLayout;
    int m_cModalStack;
    CPtrList m_listControlBars;     // bars of this frame (kept by the bars)

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void OnDestroy();
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnDropFiles(HDROP hDropInfo);
    void OnSysColorChange();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnPopMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // This and the next two handle the stages of a DDE conversation: it is opened, carries
    // commands and is closed.
    LRESULT OnDDEInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDEExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDDETerminate(WPARAM wParam, LPARAM lParam);
    void OnHelp();
    void OnHelpIndex();
    void OnContextHelp();
    void OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
