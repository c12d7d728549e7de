// Control bars: toolbars and status bars laid out by their frame, docked
// to its sides in dock bars or floating in small frames of their own, and
// the dock state that saves and restores where they are.
#pragma once

#include "ExtRes.h"

#include <vector>

// Bar styles (m_dwStyle).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL 0xFFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// Modes of CalcDynamicLayout.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

// The floating width of a bar that has never floated.
#define AFX_MRU_UNSET 32767

class CDockBar;
class CDockContext;
class CDockState;
struct CControlBarInfo;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
protected:
    CControlBar();
public:
    ~CControlBar() override;

    int m_cxLeftBorder, m_cxRightBorder;
    int m_cyTopBorder, m_cyBottomBorder;
    int m_cxDefaultGap;
    UINT m_nMRUWidth;       // remembered floating width, AFX_MRU_UNSET when none
    BOOL m_bAutoDelete;
    int m_nCount;           // elements in m_pData, of a size the class knows
    void* m_pData;
    DWORD m_dwStyle;        // CBRS_ bits
    DWORD m_dwDockStyle;    // sides it may dock to
    CFrameWnd* m_pDockSite; // the frame that docks it
    CDockBar* m_pDockBar;   // where it is now, docked or floating
    CDockContext* m_pDockContext;   // mouse docking, when docking is allowed

    DWORD GetBarStyle() const { return m_dwStyle; }
    virtual void SetBarStyle(DWORD dwStyle);
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const;
    BOOL IsVisible() const;
    virtual BOOL IsDockBar() const { return FALSE; }
    CFrameWnd* GetDockingFrame() const;
    int GetCount() const { return m_nCount; }

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD nMode);
    // The client rectangle less the bar's borders.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void DoPaint(CDC* pDC);
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    void DrawBorders(CDC* pDC, CRect& rect);
    // The index of the item (a button) at point (client), -1 on the bar's
    // empty area, where a press starts a drag.
    virtual int ItemFromPoint(CPoint point) const;

    // Dock-state records.
    virtual void GetBarInfo(CControlBarInfo* pInfo);
    virtual void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    static CSize Stretched(CSize size, BOOL bStretch, BOOL bHorz);
    // Zeroed elements of the given size; FALSE when out of memory.
    BOOL AllocElements(int nElements, int cbElement);
    void PostNcDestroy() override;
    BOOL CreateBarWindow(LPCTSTR lpszClass, CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwWndStyle);

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
    friend class CDockBar;
    friend class CMiniDockFrameWnd;
};

// Button styles and states of a toolbar, in one word as GetButtonStyle
// gives them: the common control's style in the low byte, its state above.
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_GROUP 0x0004
#define TBBS_CHECKGROUP (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_CHECKED 0x0100
#define TBBS_PRESSED 0x0200
#define TBBS_DISABLED 0x0400
#define TBBS_INDETERMINATE 0x0800
#define TBBS_HIDDEN 0x1000
#define TBBS_WRAPPED 0x2000

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    void SetHeight(int cyHeight);
    // A toolbar resource (type 241: version 1, image width and height,
    // count, then the command ids, 0 for a separator) and its bitmap.
    BOOL LoadToolBar(LPCTSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void SetBarStyle(DWORD dwStyle) override;
    int ItemFromPoint(CPoint point) const override;

    // The command whose prompt the frame shows while the mouse is over
    // a button (fly-by), 0 when none.
    UINT m_nFlyByID;

protected:
    CSize m_sizeButton;
    CSize m_sizeImage;
    HBITMAP m_hbmImageWell;
    int m_nImages;

    int ButtonWidth(int nIndex) const;
    // The rows of at most nWidth (−1: one row) and the size they take with
    // the borders; pWraps, when given, gets the buttons that end a row.
    CSize CalcRows(int nWidth, BOOL bVert, std::vector<BOOL>* pWraps) const;
    // Lays the buttons out in those rows: marks the wraps on the control
    // (only those that change) and returns the size.
    CSize LayoutRows(int nWidth, BOOL bVert);
    // The narrowest rows no higher than nHeight (one row when none is).
    int WidthForHeight(int nHeight) const;
    void ShowPrompt(UINT nID);

    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTestMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMoveMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlPaint(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// A toolbar with two sets of the same buttons, small (16 x 16 images) and
// large (32 x 32), switched at run time, and with tool tips that can be
// switched off. Each set is a toolbar resource with its bitmap of the same
// id. A floating bar keeps its number of buttons per row when the size
// changes: its remembered floating width is carried over from the old
// button step to the new one.
class CButtonSetToolBar : public CToolBar {
    DECLARE_DYNAMIC(CButtonSetToolBar)
public:
    // Image, button (image + 7) and step of a button in a row; the gap is
    // what a row of n steps is wider than its buttons.
    enum { nSmallImage = 16, nSmallButton = 23, nSmallStep = 25, nSmallGap = 2,
           nLargeImage = 32, nLargeButton = 39, nLargeStep = 43, nLargeGap = 4 };

    CButtonSetToolBar();

    // The bar window, then, for a set id other than 0, the set's buttons
    // and images, then, when given, the title its floating frame shows.
    // FALSE at the first step that fails.
    BOOL CreateWithButtonSet(CWnd* pParentWnd, DWORD dwStyle, UINT nID, UINT nIDSet, BOOL bLarge,
                             LPCTSTR lpszTitle);
    // Takes the sizes of the set and loads its bitmap (FALSE when it cannot:
    // the sizes stay changed). With bRelayout, a bar docked by a frame
    // carries its remembered floating width over, and a floating one is
    // redrawn and its floating frame laid out again.
    BOOL ApplyButtonSet(UINT nIDSet, BOOL bLarge, BOOL bRelayout);
    // The floating width of as many buttons per row at the other size.
    static int CarryFloatingWidth(int nWidth, BOOL bToLarge);

    // Tool tips and the status-line prompts (fly-by) go on and off together.
    void SetToolTips(BOOL bOn);
    void ToggleToolTips() { SetToolTips(!HasToolTips()); }
    BOOL HasToolTips() const { return (GetBarStyle() & CBRS_TOOLTIPS) != 0; }
};

// Pane styles of a status bar.
#define SBPS_NORMAL 0x0000
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000

struct AFX_STATUSPANE {
    UINT nID;
    UINT nStyle;
    int cxText;
    CString strText;
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // Each id's string gives the pane's width (ID_SEPARATOR: a quarter of
    // the screen, and the first separator stretches).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    CString GetPaneText(int nIndex) const;
    void GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    AFX_STATUSPANE* Pane(int nIndex) const { return ((AFX_STATUSPANE*)m_pData) + nIndex; }
    void FreePanes();
    void UpdateParts();
    void ShowPaneText(int nIndex);
    int m_cyHeight;

    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnControlPaint(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// A side of a frame (or a floating frame) that holds docked bars in rows.
// Its list holds bars, NULL where a row ends, and place holders (a bar's
// id) where a floating or hidden bar will come back to.
class CDockBar : public CControlBar {
    DECLARE_DYNAMIC(CDockBar)
public:
    explicit CDockBar(BOOL bFloating = FALSE);
    ~CDockBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    BOOL IsDockBar() const override { return TRUE; }
    BOOL IsFloatingDockBar() const { return m_bFloating; }
    BOOL IsHorz() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }

    // A new row at the end unless lpRect (screen) says where.
    void DockControlBar(CControlBar* pBar, LPCRECT lpRect = NULL);
    // Takes the bar out; with bAddPlaceHolder its place is kept.
    BOOL RemoveControlBar(CControlBar* pBar, BOOL bAddPlaceHolder = FALSE);
    void RemovePlaceHolder(CControlBar* pBar);
    int GetDockedCount() const;
    int GetDockedVisibleCount() const;
    CControlBar* GetDockedControlBar(int nPos) const;

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void GetBarInfo(CControlBarInfo* pInfo) override;
    void SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) override;

    // Bars, NULL (row end) and place holders (ids below 0x10000).
    CPtrArray m_arrBars;
    BOOL m_bFloating;

protected:
    // Positions the docked bars within the given size; returns the size used.
    CSize LayoutBars(int nLength, BOOL bApply);
    // Where a bar dropped with lpRect (screen) goes in the list; bNewRow
    // says whether it starts a row of its own there.
    int InsertionPoint(LPCRECT lpRect, BOOL& bNewRow) const;
    // The bar at nPos in this side's client coordinates, when it is shown.
    BOOL ShownBarRect(int nPos, CRect& rect) const;
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    DECLARE_MESSAGE_MAP()
};

// The small frame a floating bar lives in, owned by the bar's dock site.
class CMiniDockFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniDockFrameWnd)
public:
    CMiniDockFrameWnd();
    ~CMiniDockFrameWnd() override;

    // A bar that sizes itself (CBRS_SIZE_DYNAMIC in dwBarStyle) gets a
    // sizing border.
    BOOL Create(CFrameWnd* pDockSite, DWORD dwBarStyle);
    void RecalcLayout(BOOL bNotify = TRUE) override;
    CControlBar* GetBar() const;
    // The window rectangle of a frame whose bar is sizeBar, the bar's
    // top-left at (0, 0).
    static CRect CalcFrameRect(CSize sizeBar, DWORD dwBarStyle);
    static DWORD FrameStyle(DWORD dwBarStyle);

    CDockBar m_wndDockBar;
    CFrameWnd* m_pDockSite;

protected:
    void OnClose();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The caption drags and toggles the bar; the border sizes it.
    LRESULT OnNcLButtonDownMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDblClkMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTestMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysCommandMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMinMaxInfoMsg(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// One bar's record in a dock state.
struct CControlBarInfo {
    CControlBarInfo();

    UINT m_nBarID;
    BOOL m_bVisible;
    BOOL m_bFloating;
    BOOL m_bHorz;
    BOOL m_bDockBar;
    CPoint m_pointPos;      // floating: screen position of the small frame
    UINT m_nMRUWidth;
    UINT m_uMRUDockID;      // the dock bar it was last docked in
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle;
    CPoint m_ptMRUFloatPos;
    // Dock bars: bar ids in order, 0 ending a row, id + 0x10000 for a
    // place kept for a hidden or floating bar.
    CPtrArray m_arrBarID;
    CControlBar* m_pBar;

    BOOL SaveState(LPCTSTR lpszProfileName, int nIndex);
    BOOL LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState* pDockState);
};

// Where every bar of a frame is, as saved under a profile name: in the
// application's INI file or, after SetRegistryKey, in the registry.
class CDockState : public CObject {
    DECLARE_DYNAMIC(CDockState)
public:
    CDockState();
    ~CDockState() override;

    CPtrArray m_arrBarInfo;     // CControlBarInfo*, owned

    void SaveState(LPCTSTR lpszProfileName);
    void LoadState(LPCTSTR lpszProfileName);
    void Clear();
    CSize GetScreenSize() const { return m_sizeScreen; }

protected:
    CSize m_sizeScreen;
};

// The frame's bar (docked, floating or a side) with that id.
CControlBar* AfxFindControlBar(CFrameWnd* pFrame, UINT nID);
