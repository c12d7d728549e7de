// The view of the fax document: every page as a page display, flowed in
// rows, zoomed, rotated and reversed together, scrolled with a scale that
// keeps the scroll ranges small, rendered in the background while the
// application is idle; its commands and its printing.
#pragma once

#include "DisplayLinks.h"
#include "FrameworkWin.h"
#include "ObArray.h"
#include "ZoomRatio.h"
#include "EditToolLogic.h"

#include <vector>

class CFaxDoc;
class CFaxPage;
class CPageDisplay;
class CPageSet;
class CEditTool;
class CAnnotationObject;
class CFaxPage;
struct CPrintInfo;

// Sent by the application's idle handler; the result is 1 while
// background work remains.
#define WM_VIEWIDLE (WM_USER + 100)

// Being a CDisplayView as well, the view passes itself to its page displays, which can read zoom,
// margins and drawing defaults from it without knowing the scroll view.
class CFaxView : public CScrollView, public CDisplayView
{
    DECLARE_DYNCREATE(CFaxView)
public:
    CFaxView();
    ~CFaxView() override;

    CFaxDoc* GetDocument() const;

    // Start options (from the application's switches).
    BOOL m_bFirstPageOnly;
    // When set, the application's defaults are not taken and the first page is fitted to the width
    // again at each layout.
    BOOL m_bNoFrame;
    // When set, the scroll sizes are given as zero, whatever the layout needs.
    BOOL m_bNoScroll;

    // Layout and zoom.
    void SetZoom(CZoomRatio zoom);
    // Both fits take the index of the page to measure, but the zoom they find is applied to all
    // pages.
    void FitWidth(int i);
    void FitHeight(int i);
    void RotatePages(int n);
    void SetReverse(BOOL bReverse);
    void SetThumbnails(BOOL bThumbnails);
    void SetShowAnnotations(BOOL bShow);
    void SetAntiAlias(BOOL bAntiAlias);
    // Meaningful as the normal zoom while thumbnails are on; GetZoom then gives the small one.
    CZoomRatio GetSavedZoom() const { return m_zoomSaved; }
    BOOL GetThumbnails() const { return m_bThumbnails; }
    int GetPageDisplayCount() const { return int(m_displays.GetSize()); }
    CSize GetGap() const { return m_sizeGap; }
    // The full layout in pixels, which can be far larger than the scroll size once the scale is
    // above 1.
    CSize GetLayoutExtent() const { return m_sizeLayout; }
    CSize GetScrollScale() const { return m_sizeScale; }
    BOOL LayoutPages(CSize client, CSize& scrollSize);
    // In and out: client is the size the layout was made for and is replaced when the scroll bars
    // alter it.
    BOOL UpdateScrollSizes(CSize total, CSize& client);
    BOOL RecalcLayout();
    // Runs at the start of RecalcLayout with FALSE, and with TRUE once new displays have been
    // built.
    BOOL CheckFit(BOOL bForce);

    // Pages.
    CPageDisplay* GetPageDisplay(int i) const;
    CPageDisplay* GetVisiblePageDisplay(int i);
    // Both ends belong to the range. FALSE means that no page is in view.
    BOOL GetVisiblePageRange(int& first, int& last);
    // May differ from the index given to SetCurrentPage, because a page scrolled out of view gives
    // way to one that is visible. The stored index itself is not changed by asking.
    int GetCurrentPage();
    void SetCurrentPage(int i);
    void GoToPage(int i, BOOL bReset);
    int GetNextPageIndex();
    int GetPrevPageIndex();
    void SelectPages(int i, BOOL bSelect);
    BOOL IsPageSelected(int i) const;
    void SelectObjects(int page, int object, BOOL bSelect);
    BOOL IsObjectSelected(int page, int object) const;
    // Takes a point in layout pixels, whereas PageFromPoint takes client pixels and converts them
    // first. Both return -1 outside all pages.
    int PageFromDocPoint(CPoint point) const;
    int PageFromPoint(CPoint point) const;

    // Coordinates: logical = pixels of the whole unscrolled layout.
    CPoint GetScrollPosition() const;
    // Takes layout pixels like the position returned above, so one can be fed into the other; at
    // most the remainder of a scroll unit is lost.
    void ScrollToPosition(POINT pt);
    CRect ClientToLogicalRect(const RECT& rect) const;
    CPoint LogicalToClient(CPoint point) const;
    CRect LogicalToClientRect(const RECT& rect) const;

    // Editing, palettes, idle.
    void EndInPlaceEdit();
    // Ends an in-place edit and also brings the focus back to a visible view, which EndInPlaceEdit
    // alone does not do.
    void OnCancelEdit();
    // Each call needs its UnlockPaletteUpdate, since updates are only noted while the count is
    // above zero.
    void LockPaletteUpdate();
    void UnlockPaletteUpdate();
    void UpdatePalette();
    // TRUE means that a display reported success and the remaining ones were not asked.
    BOOL RealizePalettes(CDC* pDC, BOOL bBackground);
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);

    // Commands and their operations.
    int MoveSelectedPages(int d);
    int DeleteSelectedPages();
    int DeleteSelectedObjects();
    int MoveSelectedToFront();
    int MoveSelectedToBack();
    BOOL SelectPageRange(UINT nIDCaption, CPageSet* pPages);
    // The cover sheet editor, started from the package's program folder.
    static BOOL StartCoverSheetEditor(CString* pCommandLine = NULL);
    UINT GetCurrentTool() const { return m_nCurrentTool; }

    // Mouse gestures through edit tools (FaxViewTools.cpp).
    CEditTool* CreateToolForPoint(const CPoint& point);
    BOOL TrackTool(CEditTool* pTool, UINT nFlags, CPoint point);
    BOOL BeginInPlaceEdit(int page, int object);
    void IdleUpdateUI();
    int ChooseContextSubmenu();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    // Tests keep the context menu's own modal loop from running.
    static BOOL s_bContextMenuShown;
    static int s_nLastContextSubmenu;

    // Annotation attributes and the clipboard (FaxViewAnnotationCommands.cpp).
    std::vector<CAnnotationObject*> GetScope(int page) const;
    std::vector<CAnnotationObject*> GetScope();
    int GetSelectedCount();
    BOOL IsTextSelected();
    BOOL IsBitmapSelected();
    BOOL GetTextColor(COLORREF* pColor);
    void SetTextColor(COLORREF cr);
    BOOL GetLineWidth(int* pWidth);
    void SetLineWidth(int width);
    BOOL GetLineColor(COLORREF* pColor, BOOL* pNoLine);
    void SetLineColor(COLORREF cr, BOOL bNoLine);
    BOOL GetFillColor(COLORREF* pColor, BOOL* pNoFill);
    void SetFillColor(COLORREF cr, BOOL bNoFill);
    BOOL IsBold(BOOL* pBold);
    void SetTextAttribute(int code, int value);
    int GetCopySourcePage();
    BOOL CopySelection(int page);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnTextBold();
    void OnUpdateTextBold(CCmdUI* pCmdUI);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    // Printing.
    int PrintDocument(BOOL bDirect);
    static BOOL CALLBACK PrintAbortProc(HDC hDC, int nCode);
    // Where print jobs write: NULL for the printer's own port (tests name a file).
    static LPCTSTR s_lpszPrintOutput;

    // CDisplayView.
    CPoint ClientToLogical(CPoint point) const override;
    // Does nothing without a window, so displays may call it before the view is created.
    void InvalidateRect(const CRect& rect, BOOL bErase) override;
    CWnd* GetWindow() override { return this; }
    // The flag behind it is static, so one view's state is seen by all views.
    void SetBusy(BOOL bBusy) override;
    // Whether background rendering works on a page in view.
    static BOOL IsBusy() { return s_bBusy; }
    CSize GetFrameMargin() const override { return m_sizeMargin; }
    CSize GetShadowSize() const override { return m_sizeShadow; }
    BOOL GetReverse() const override { return m_bReverse; }
    BOOL GetAntiAlias() const override { return m_bAntiAlias; }
    BOOL GetShowAnnotations() const override { return m_bShowAnnotations; }
    CZoomRatio GetZoom() const override { return m_zoom; }
    // The rotation of the stored current page, in view or not, and 0 without one.
    int GetCurrentRotation() const override;
    int GetDefaultLineWidth() const override { return m_nLineWidth; }
    BOOL GetDefaultNoFill() const override { return m_bNoFill; }
    BOOL GetDefaultNoLine() const override { return m_bNoLine; }
    COLORREF GetDefaultLineColor() const override { return m_crLine; }
    COLORREF GetDefaultFillColor() const override { return m_crFill; }
    COLORREF GetDefaultTextColor() const override { return m_crText; }
    LOGFONT GetDefaultFont() const override { return m_font; }
    int GetDefaultPointSize() const override { return m_nPointSize; }
    int GetDefaultSizeMode() const override { return m_nSizeMode; }
    BOOL GetDefaultTransparent() const override { return m_bTransparent; }
    COLORREF GetDefaultTransparentColor() const override { return m_crTransparent; }
    BOOL GetDefaultHighlightReverse() const override { return m_bHighlightReverse; }
    COLORREF GetDefaultHighlightColor() const override { return m_crHighlight; }

    // Framework overrides.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = NULL) override;
    // The size is in scroll units; each stands for m_sizeScale pixels of the layout.
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void OnInitialUpdate() override;
    // Also called by the view itself with hint 0 after a change of size, zoom or rotation.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Message handlers.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // Command handlers.
    void OnViewZoom();
    void OnViewZoomIn();
    void OnViewZoomOut();
    void OnViewFitWidth();
    void OnViewFitHeight();
    void OnRotateRight();
    void OnRotate180();
    void OnRotateLeft();
    void OnViewReverse();
    void OnViewGotoPage();
    void OnNextPage();
    void OnPrevPage();
    void OnViewThumbnails();
    void OnViewAntiAlias();
    void OnFastScreenUpdate();
    void OnEditDelete();
    void OnExport();
    void OnCoverSheetEditor();
    void OnScrollCommand(UINT nID);
    void OnDrawingTool(UINT nID);
    void OnMoveToFront();
    void OnMoveToBack();
    void OnNoEffect();
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnUpdateHasPages(CCmdUI* pCmdUI);
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateHasCurrentPage(CCmdUI* pCmdUI);
    void OnUpdateReverse(CCmdUI* pCmdUI);
    void OnUpdateGotoPage(CCmdUI* pCmdUI);
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnUpdateThumbnails(CCmdUI* pCmdUI);
    void OnUpdateAntiAlias(CCmdUI* pCmdUI);
    void OnUpdateFastScreenUpdate(CCmdUI* pCmdUI);
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnUpdateDrawingTool(CCmdUI* pCmdUI);
    void OnUpdateObjectOrder(CCmdUI* pCmdUI);

protected:
    void AutoScrollStep(CEditTool* pTool, UINT nFlags, const CEditToolLogic::Bounds& bounds);
    void MarkAnnotationsModified();
    BOOL GetBoldState(BOOL* pBold);
    void PasteAnnotationBlock(CPageDisplay* d, CFaxPage* pPage, HGLOBAL hBlock);
    void PasteText(CPageDisplay* d, CFaxPage* pPage, HGLOBAL hText);
    void PasteDib(CPageDisplay* d, CFaxPage* pPage, HGLOBAL hDib);
    void DeleteDisplays();
    // The new display belongs to the caller until it is put into m_displays.
    CPageDisplay* NewPageDisplay(int i);
    BOOL CanDeletePages() const;
    BOOL CanDeleteObjects() const;
    BOOL ToolsEnabled();
    // The page of the current page display (NULL without one).
    CFaxPage* GetCurrentFaxPage(CPageDisplay*& pDisplay);
    void SetDefaultFontHeight();
    void TakeApplicationSettings();

    UINT m_nCurrentTool;
    BOOL m_bAntiAlias;
    BOOL m_bShowAnnotations;
    BOOL m_bThumbnails;
    BOOL m_bReverse;
    // An index into m_displays, or -1 for none.
    int m_nCurrentPage;
    CSize m_sizeGap;
    CSize m_sizeMargin;
    CSize m_sizeShadow;
    // Layout pixels per scroll unit on each axis. It starts at 1 by 1 so that conversions work
    // before the first layout.
    CSize m_sizeScale;
    // Owned pointers to page displays, kept in page order by the page hints; an entry taken out
    // has to be deleted by hand.
    CObArray m_displays;
    // The ratio 0 to 1 stands for a zoom not set yet and leads CheckFit to fit the first page.
    CZoomRatio m_zoom;
    CZoomRatio m_zoomSaved;
    CSize m_sizeLayout;
    // The size last given to the scroll bars: the range in scroll units plus the client size, not
    // the layout in pixels.
    CSize m_sizeScroll;
    int m_nPaletteLock;
    // Notes that an update was asked for while locked. However many requests came in, a single
    // update follows.
    BOOL m_bPalettePending;
    int m_nLineWidth;
    BOOL m_bNoFill;
    BOOL m_bNoLine;
    COLORREF m_crLine;
    COLORREF m_crFill;
    COLORREF m_crText;
    // Its height is derived from m_nPointSize, so the two have to be changed together.
    LOGFONT m_font;
    int m_nPointSize;
    // Owned GDI brush in the fill colour taken at creation; NULL until OnCreate has run.
    HBRUSH m_hFillBrush;
    int m_nSizeMode;
    BOOL m_bTransparent;
    COLORREF m_crTransparent;
    BOOL m_bHighlightReverse;
    COLORREF m_crHighlight;
    UINT m_nClipboardFormat;

    // Above zero while a CheckFit is running. It is shared by all views, so a layout started in
    // another view during that time does not fit either.
    static int s_nCheckFitDepth;
    static BOOL s_bBusy;

    DECLARE_MESSAGE_MAP()
};
