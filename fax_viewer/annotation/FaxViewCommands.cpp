// The view's own commands: zoom, fit, rotation, reverse video, page
// navigation, thumbnails, anti-aliasing, scrolling keys, drawing tools and
// z-order, deleting, and starting the cover sheet editor.
#include "FaxView.h"

#include "AnnotationObject.h"
#include "DisplayFilter.h"
#include "FaxDoc.h"
#include "FaxPage.h"
#include "FaxViewerApp.h"
#include "GotoPageDlg.h"
#include "PageDisplay.h"
#include "PageSet.h"
#include "TaskPathLibrary.h"
#include "TaskPathText.h"
#include "ViewLayout.h"
#include "ZoomDlg.h"
#include "resources/ViewResources.h"

// Routes menu, toolbar and window messages to the view's handlers, with update handlers that
// enable or check the matching items from the same state. Zoom and fit commands leave thumbnail
// mode before they act. Object commands get the current display and its page from
// GetCurrentFaxPage and walk them by a shared index, the display holding the selection and the
// page the objects. Page commands change the document and then have its views updated. Since
// inserting and removing shift indexes, the direction and bounds of those loops matter.
BEGIN_MESSAGE_MAP(CFaxView, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_VIEWIDLE, OnIdleUpdate)
    ON_COMMAND(ID_CANCEL_EDIT, OnCancelEdit)
    ON_COMMAND(ID_VIEW_ZOOM, OnViewZoom)
    ON_COMMAND(ID_VIEW_ZOOM_IN, OnViewZoomIn)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN, OnUpdateZoomIn)
    ON_COMMAND(ID_VIEW_ZOOM_OUT, OnViewZoomOut)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT, OnUpdateZoomOut)
    ON_COMMAND(ID_VIEW_FIT_WIDTH, OnViewFitWidth)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FIT_WIDTH, OnUpdateHasCurrentPage)
    ON_COMMAND(ID_VIEW_FIT_HEIGHT, OnViewFitHeight)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FIT_HEIGHT, OnUpdateHasCurrentPage)
    ON_COMMAND(ID_VIEW_ROTATE_RIGHT, OnRotateRight)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ROTATE_RIGHT, OnUpdateHasPages)
    ON_COMMAND(ID_VIEW_ROTATE_180, OnRotate180)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ROTATE_180, OnUpdateHasPages)
    ON_COMMAND(ID_VIEW_ROTATE_LEFT, OnRotateLeft)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ROTATE_LEFT, OnUpdateHasPages)
    ON_COMMAND(ID_VIEW_REVERSE, OnViewReverse)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REVERSE, OnUpdateReverse)
    ON_COMMAND(ID_VIEW_GOTO_PAGE, OnViewGotoPage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GOTO_PAGE, OnUpdateGotoPage)
    ON_COMMAND(ID_VIEW_NEXT_PAGE, OnNextPage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NEXT_PAGE, OnUpdateNextPage)
    ON_COMMAND(ID_VIEW_PREV_PAGE, OnPrevPage)
    ON_UPDATE_COMMAND_UI(ID_VIEW_PREV_PAGE, OnUpdatePrevPage)
    ON_COMMAND(ID_VIEW_THUMBNAILS, OnViewThumbnails)
    ON_UPDATE_COMMAND_UI(ID_VIEW_THUMBNAILS, OnUpdateThumbnails)
    ON_COMMAND(ID_VIEW_ANTIALIAS, OnViewAntiAlias)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ANTIALIAS, OnUpdateAntiAlias)
    ON_COMMAND(ID_OPTIONS_FAST_UPDATE, OnFastScreenUpdate)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_FAST_UPDATE, OnUpdateFastScreenUpdate)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditDelete)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditDelete)
    ON_COMMAND(ID_FILE_EXPORT, OnExport)
    ON_UPDATE_COMMAND_UI(ID_FILE_EXPORT, OnUpdateHasPages)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE, OnUpdateHasPages)
    ON_COMMAND(ID_TOOLS_COVER_EDITOR, OnCoverSheetEditor)
    ON_COMMAND_RANGE(ID_SCROLL_FIRST, ID_SCROLL_LAST, OnScrollCommand)
    ON_COMMAND_RANGE(ID_TOOL_SELECT, ID_TOOL_TEXT, OnDrawingTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SELECT, ID_TOOL_TEXT, OnUpdateDrawingTool)
    ON_COMMAND_RANGE(ID_TOOL_HIGHLIGHT, ID_TOOL_HIGHLIGHT, OnDrawingTool)
    ON_UPDATE_COMMAND_UI(ID_TOOL_HIGHLIGHT, OnUpdateDrawingTool)
    ON_COMMAND(ID_OBJECT_FRONT, OnMoveToFront)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_FRONT, OnUpdateObjectOrder)
    ON_COMMAND(ID_OBJECT_BACK, OnMoveToBack)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_BACK, OnUpdateObjectOrder)
    ON_COMMAND(ID_OBJECT_FORWARD, OnNoEffect)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_FORWARD, OnUpdateObjectOrder)
    ON_COMMAND(ID_OBJECT_BACKWARD, OnNoEffect)
    ON_UPDATE_COMMAND_UI(ID_OBJECT_BACKWARD, OnUpdateObjectOrder)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_CALLER, OnFilePrintDirect)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_CTLCOLOR()
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_TEXT_BOLD, OnTextBold)
    ON_UPDATE_COMMAND_UI(ID_TEXT_BOLD, OnUpdateTextBold)
END_MESSAGE_MAP()

namespace {

// A scroll message with its scroll bar code. OnScrollCommand indexes the table below by nID -
// ID_SCROLL_FIRST, so its entries must follow the command IDs: offset 8 is WM_VSCROLL with SB_TOP.
struct ScrollKey {
    UINT message;
    UINT code;
};

// Commands 32813 .. 32824 in id order.
const ScrollKey kScrollKeys[] = {
    {WM_VSCROLL, SB_PAGEDOWN}, {WM_VSCROLL, SB_PAGEUP},  {WM_VSCROLL, SB_LINEUP}, {WM_VSCROLL, SB_LINEDOWN},
    {WM_HSCROLL, SB_PAGELEFT}, {WM_HSCROLL, SB_PAGERIGHT}, {WM_HSCROLL, SB_LINELEFT}, {WM_HSCROLL, SB_LINERIGHT},
    {WM_VSCROLL, SB_TOP},      {WM_HSCROLL, SB_LEFT},    {WM_VSCROLL, SB_BOTTOM}, {WM_HSCROLL, SB_RIGHT},
};

// Through the application's message box, which tests answer.
void ReportEditorFailure(UINT nID, LPCTSTR lpszPath)
{
    CString format, text;
    format.LoadString(nID);
    text.Format(format, lpszPath);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// ---- zoom and fit ---------------------------------------------------------------

void CFaxView::OnViewZoom()
{
    // In thumbnail mode the dialog starts from m_zoomSaved instead of m_zoom. Cancelling or
    // entering text that cannot be parsed returns before SetThumbnails, so the mode and zoom stay
    // as they were.
    CZoomDlg dlg(this);
    dlg.m_strZoom = CZoomDlg::FormatZoom(m_bThumbnails ? m_zoomSaved : m_zoom);
    if (dlg.DoModal() != IDOK)
        return;
    CZoomRatio z;
    if (!CZoomDlg::ParseZoom(dlg.m_strZoom, z))
        return;
    SetThumbnails(FALSE);
    SetZoom(z);
}

void CFaxView::OnViewZoomIn()
{
    // Thumbnails are left before m_zoom is read, so the step starts from the zoom of the normal
    // view.
    SetThumbnails(FALSE);
    CZoomRatio next;
    if (CViewLayout::ZoomIn(m_zoom, next))
        SetZoom(next);
}

void CFaxView::OnViewZoomOut()
{
    SetThumbnails(FALSE);
    CZoomRatio next;
    if (CViewLayout::ZoomOut(m_zoom, next))
        SetZoom(next);
}

void CFaxView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_zoom < CViewLayout::ZoomStep(5)); }

void CFaxView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_zoom > CViewLayout::ZoomStep(0)); }

void CFaxView::OnViewFitWidth()
{
    SetThumbnails(FALSE);
    FitWidth(GetCurrentPage());
}

void CFaxView::OnViewFitHeight()
{
    SetThumbnails(FALSE);
    FitHeight(GetCurrentPage());
}

void CFaxView::OnUpdateHasCurrentPage(CCmdUI* pCmdUI) { pCmdUI->Enable(GetCurrentPage() >= 0); }

void CFaxView::OnUpdateHasPages(CCmdUI* pCmdUI) { pCmdUI->Enable(m_displays.GetSize() > 0); }

// ---- rotation, colours, page-wide switches -------------------------------------------

void CFaxView::OnRotateRight() { RotatePages(1); }

void CFaxView::OnRotate180() { RotatePages(2); }

// A left turn is expressed as three quarter turns to the right, 3 x 90 = 270 degrees.
void CFaxView::OnRotateLeft() { RotatePages(3); }

void CFaxView::OnViewReverse() { SetReverse(!m_bReverse); }

void CFaxView::OnUpdateReverse(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bReverse); }

void CFaxView::OnViewThumbnails() { SetThumbnails(!m_bThumbnails); }

void CFaxView::OnUpdateThumbnails(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bThumbnails); }

void CFaxView::OnViewAntiAlias() { SetAntiAlias(!m_bAntiAlias); }

void CFaxView::OnUpdateAntiAlias(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bAntiAlias); }

void CFaxView::OnFastScreenUpdate()
{
    BOOL bFast = !CDisplayFilter::IsFastScreenUpdate();
    if (CFaxViewerApp* pApp = dynamic_cast<CFaxViewerApp*>(AfxGetApp()))
        pApp->SetFastScreenUpdate(bFast);
    // The filter's own flag is what the check mark reads. It is set here even when the application
    // object is not a CFaxViewerApp and the call above is skipped.
    CDisplayFilter::SetFastScreenUpdate(bFast);
}

void CFaxView::OnUpdateFastScreenUpdate(CCmdUI* pCmdUI) { pCmdUI->SetCheck(CDisplayFilter::IsFastScreenUpdate()); }

// ---- navigation ------------------------------------------------------------

void CFaxView::OnViewGotoPage()
{
    EndInPlaceEdit();
    CGotoPageDlg dlg(this);
    // The dialog counts pages from 1 and the view from 0: index 4 is shown as 5, and an entry of 7
    // goes to index 6.
    dlg.m_nPage = GetCurrentPage() + 1;
    dlg.m_nMaxPage = GetPageDisplayCount();
    if (dlg.DoModal() == IDOK)
        GoToPage(dlg.m_nPage - 1, TRUE);
}

void CFaxView::OnUpdateGotoPage(CCmdUI* pCmdUI) { pCmdUI->Enable(m_displays.GetSize() > 1); }

void CFaxView::OnNextPage() { GoToPage(GetNextPageIndex(), TRUE); }

void CFaxView::OnPrevPage() { GoToPage(GetPrevPageIndex(), TRUE); }

// Besides a next page there must be room left to scroll down; at the vertical limit the command is
// disabled.
void CFaxView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CScrollView::GetScrollPosition().y < GetScrollLimit(SB_VERT) && GetNextPageIndex() >= 0);
}

void CFaxView::OnUpdatePrevPage(CCmdUI* pCmdUI) { pCmdUI->Enable(GetPrevPageIndex() >= 0); }

void CFaxView::OnScrollCommand(UINT nID)
{
    const ScrollKey& key = kScrollKeys[nID - ID_SCROLL_FIRST];
    // The command imitates a scroll bar, which sends its action and then SB_ENDSCROLL, so keys
    // take the same path as the mouse.
    SendMessage(key.message, key.code, 0);
    SendMessage(key.message, SB_ENDSCROLL, 0);
}

// ---- tools and objects -------------------------------------------------------

BOOL CFaxView::ToolsEnabled() { return !m_bThumbnails && m_bShowAnnotations && GetCurrentPage() >= 0; }

// The highlight tool is mapped as a range of one ID, because an ON_COMMAND handler would not
// receive the ID that is stored here.
void CFaxView::OnDrawingTool(UINT nID)
{
    EndInPlaceEdit();
    m_nCurrentTool = nID;
}

void CFaxView::OnUpdateDrawingTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(pCmdUI->m_nID == m_nCurrentTool);
    pCmdUI->Enable(ToolsEnabled());
}

void CFaxView::OnUpdateObjectOrder(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bThumbnails && m_bShowAnnotations && IsObjectSelected(-1, -1));
}

void CFaxView::OnNoEffect() {}

// pDisplay is set even when the result is NULL, which also happens if the page is not a CFaxPage.
// Callers test the returned page; when it is not NULL, pDisplay is valid too.
CFaxPage* CFaxView::GetCurrentFaxPage(CPageDisplay*& pDisplay)
{
    pDisplay = GetPageDisplay(GetCurrentPage());
    return pDisplay != NULL ? dynamic_cast<CFaxPage*>(pDisplay->GetPage()) : NULL;
}

void CFaxView::OnMoveToFront() { MoveSelectedToFront(); }

void CFaxView::OnMoveToBack() { MoveSelectedToBack(); }

// Appends a clone of each selected object and removes the original, so older pointers to moved
// objects no longer refer to what is on the page. With A B C D and B, D selected, the list becomes
// A C D B, then A C B D. The bound shrinks by moved to keep the loop off the appended clones, and
// i stays put after a removal because the next object slides into its place.
int CFaxView::MoveSelectedToFront()
{
    EndInPlaceEdit();
    CPageDisplay* p;
    CFaxPage* pPage = GetCurrentFaxPage(p);
    if (pPage == NULL)
        return 0;
    int moved = 0;
    for (int i = 0; i < pPage->GetObjectCount() - moved;) {
        if (!p->IsObjectSelected(i)) {
            ++i;
            continue;
        }
        p->SelectObjects(i, FALSE);
        int added = pPage->AddObject(pPage->GetObject(i)->Clone());
        p->SelectObjects(added, TRUE);
        pPage->RemoveObject(i);
        ++moved;
    }
    if (moved > 0)
        UpdatePalette();
    return moved;
}

// Clones go in at index moved, which keeps the selected objects in their relative order: A B C D
// with B and D selected becomes B A C D, then B D A C. Inserting before i pushes the original to i
// + 1; removing it there restores the later indexes, so i can simply advance.
int CFaxView::MoveSelectedToBack()
{
    EndInPlaceEdit();
    CPageDisplay* p;
    CFaxPage* pPage = GetCurrentFaxPage(p);
    if (pPage == NULL)
        return 0;
    int moved = 0;
    for (int i = 0; i < pPage->GetObjectCount(); ++i) {
        if (!p->IsObjectSelected(i))
            continue;
        p->SelectObjects(i, FALSE);
        pPage->InsertObject(moved, pPage->GetObject(i)->Clone());
        p->SelectObjects(moved, TRUE);
        pPage->RemoveObject(i + 1);
        ++moved;
    }
    if (moved > 0)
        UpdatePalette();
    return moved;
}

// ---- deleting and moving pages --------------------------------------------------

BOOL CFaxView::CanDeletePages() const
{
    CFaxDoc* pDoc = GetDocument();
    return IsPageSelected(-1) && pDoc != NULL && pDoc->CanImport();
}

BOOL CFaxView::CanDeleteObjects() const
{
    return !m_bThumbnails && m_bShowAnnotations && IsObjectSelected(-1, -1);
}

// Selected pages take precedence over selected objects; objects are deleted only when the page
// case does not apply.
void CFaxView::OnEditDelete()
{
    if (CanDeletePages())
        DeleteSelectedPages();
    else if (CanDeleteObjects())
        DeleteSelectedObjects();
}

void CFaxView::OnUpdateEditDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(CanDeletePages() || CanDeleteObjects()); }

int CFaxView::DeleteSelectedPages()
{
    CFaxDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return 0;
    int count = 0;
    for (int i = 0; i < m_displays.GetSize(); ++i)
        if (IsPageSelected(i))
            ++count;
    if (count == 0)
        return 0;
    CString text;
    if (count == 1) {
        text.LoadString(IDS_DELETE_ONE_PAGE);
    } else {
        CString format;
        format.LoadString(IDS_DELETE_PAGES);
        text.Format(format, count);
    }
    if (AfxMessageBox(text, MB_YESNO) != IDYES)
        return 0;
    // Going from the end down keeps the remaining indexes valid: with pages 1 and 3 selected,
    // removing 3 first leaves page 1 where it was.
    for (int i = int(m_displays.GetSize()) - 1; i >= 0; --i)
        if (IsPageSelected(i))
            pDoc->RemovePage(i);
    pDoc->UpdateAllViews(NULL, 0, NULL);
    SetCurrentPage(-1);
    return count;
}

// Deletes without asking, unlike DeleteSelectedPages, and returns the number removed. The downward
// loop means a removal shifts only objects already examined.
int CFaxView::DeleteSelectedObjects()
{
    CPageDisplay* p;
    CFaxPage* pPage = GetCurrentFaxPage(p);
    if (pPage == NULL)
        return 0;
    int deleted = 0;
    for (int i = pPage->GetObjectCount() - 1; i >= 0; --i) {
        if (!p->IsObjectSelected(i))
            continue;
        p->SelectObjects(i, FALSE);
        pPage->RemoveObject(i);
        ++deleted;
    }
    SetCurrentPage(-1);
    if (deleted > 0)
        UpdatePalette();
    return deleted;
}

// Moves the selected pages in front of index d by copying first and removing the originals
// afterwards. For A B C D E with B and E selected and d = 3, the copies give A B C B E D E with
// moved = 2, and the removals leave A C B E D.
int CFaxView::MoveSelectedPages(int d)
{
    CFaxDoc* pDoc = GetDocument();
    if (pDoc == NULL || d < 0)
        return 0;
    // A target beyond the end is reduced to the page count, which moves the pages to the end.
    d = std::min(d, pDoc->GetPageCount());
    int moved = 0;
    for (int i = 0; i < d; ++i)
        if (IsPageSelected(i)) {
            pDoc->InsertPageCopy(i, d + moved);
            ++moved;
        }
    for (int i = d + moved; i < pDoc->GetPageCount(); ++i)
        if (IsPageSelected(i)) {
            pDoc->InsertPageCopy(i, d + moved);
            ++moved;
            // The copy went in at or before i and pushed the original to i + 1. Without this extra
            // step the loop would find the same page again and copy it endlessly.
            ++i;
        }
    // The copies occupy d to d + moved - 1, and neither removal loop enters that range. The pages
    // behind it go first, so the indexes in front of d are still valid for the second loop.
    for (int i = pDoc->GetPageCount() - 1; i >= d + moved; --i)
        if (IsPageSelected(i))
            pDoc->RemovePage(i);
    for (int i = d - 1; i >= 0; --i)
        if (IsPageSelected(i))
            pDoc->RemovePage(i);
    // The moves have shifted page indexes, so the current page is found again through the display
    // that is active.
    for (int i = 0; i < m_displays.GetSize(); ++i)
        if (GetPageDisplay(i)->IsActive())
            m_nCurrentPage = i;
    pDoc->UpdateAllViews(NULL, 0, NULL);
    return moved;
}

void CFaxView::OnExport()
{
    CPageSet pages;
    CFaxDoc* pDoc = GetDocument();
    if (pDoc != NULL && SelectPageRange(IDS_FAX_EXPORT, &pages))
        pDoc->ExportPages(&pages);
}

// ---- the cover sheet editor ---------------------------------------------------

BOOL CFaxView::StartCoverSheetEditor(CString* pCommandLine)
{
    // Only a known program folder: "\PEMBRAKE.EXE" alone would run whatever
    // sits at the drive's root or, relative, beside the open document.
    CString folder, path;
    if (!CTaskPathLibrary::GetTaskPath(folder) || folder.IsEmpty() ||
        !AppendToTaskPath(folder, _T("\\PEMBRAKE.EXE"), path)) {
        ReportEditorFailure(IDS_EDITOR_NOT_FOUND, _T("PEMBRAKE.EXE"));
        return FALSE;
    }
    // Quoted, so that blanks in the folder do not split the command line.
    CString command = _T("\"") + path + _T("\"");
    // The command line is handed out before the launch, so the caller also gets it when WinExec
    // fails, but not when no path could be built.
    if (pCommandLine != NULL)
        *pCommandLine = command;
    UINT result = ::WinExec(command, SW_SHOWNORMAL);
    if (result >= 32)
        return TRUE;
    // WinExec reports failure by a value below 32: 0 and 8 mean lack of memory, 2 and 3 a missing
    // file or path. Others, such as 5 for access denied, get the general message.
    UINT nID = (result == 0 || result == 8) ? IDS_EDITOR_NO_MEMORY
               : (result == 2 || result == 3) ? IDS_EDITOR_NOT_FOUND
                                              : IDS_EDITOR_UNKNOWN;
    ReportEditorFailure(nID, path);
    return FALSE;
}

void CFaxView::OnCoverSheetEditor()
{
    EndInPlaceEdit();
    StartCoverSheetEditor();
}

BOOL CFaxView::SelectPageRange(UINT nIDCaption, CPageSet* pPages)
{
    (void)nIDCaption;
    int count = GetPageDisplayCount();
    if (count == 0 || pPages == NULL)
        return FALSE;
    // Clearing comes after the checks, so a FALSE result leaves the caller's set untouched. The
    // set holds indexes from 0: of five pages with 1 and 3 selected it receives 1 and 3, with none
    // selected 0 to 4.
    pPages->Clear();
    // Without the page-range dialog of the recognition commands: a single
    // page, the selected pages when there are some, else every page.
    BOOL bSelected = IsPageSelected(-1) && count > 1;
    for (int i = 0; i < count; ++i)
        if (!bSelected || IsPageSelected(i))
            pPages->Add(i);
    return TRUE;
}
