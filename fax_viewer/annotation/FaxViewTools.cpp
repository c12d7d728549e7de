// The view's mouse gestures: the tool factory, the modal tracking loop with
// its automatic scrolling, the mouse handlers and the context menu.
#include "FaxView.h"

#include "AnnotationObject.h"
#include "EditTools.h"
#include "FaxDoc.h"
#include "FaxPage.h"
#include "PageDisplay.h"
#include "resources/ViewResources.h"

#include <climits>
#include <memory>

BOOL CFaxView::s_bContextMenuShown = TRUE;
int CFaxView::s_nLastContextSubmenu = -1;

// Returns a new tool that the caller must delete. It is called for cursor messages as well as for
// presses, so it only chooses and starts nothing.
CEditTool* CFaxView::CreateToolForPoint(const CPoint& point)
{
    CPageDisplay* d = GetPageDisplay(PageFromPoint(point));
    BOOL bOnImage = d != NULL && d->PtInImage(point);
    int hit = -1;
    BOOL bSelected = FALSE, bOnHandle = FALSE;
    UINT tool = m_bShowAnnotations ? m_nCurrentTool : ID_TOOL_SELECT_HIDDEN;
    // An ID outside the drawing range and other than the highlighter counts as selecting. Hidden
    // annotations force selecting whatever the current tool is.
    BOOL bSelecting = tool == ID_TOOL_SELECT || tool == ID_TOOL_SELECT_HIDDEN ||
                      !((tool >= 32792 && tool <= ID_TOOL_TEXT) || tool == ID_TOOL_HIGHLIGHT);
    // Objects are hit-tested only for selecting on a page image in the normal view; otherwise hit
    // stays -1 and both flags stay FALSE.
    if (d != NULL && bOnImage && !m_bThumbnails && bSelecting) {
        hit = d->HitTest(point);
        bSelected = hit >= 0 && d->IsObjectSelected(hit);
        CAnnotationObject* pObject = hit >= 0 ? d->GetPage()->GetObject(hit) : NULL;
        // A handle counts only on an object that is already selected.
        bOnHandle = bSelected && pObject != NULL && pObject->HitTestHandle(d, point) >= 0;
    }
    switch (CEditToolLogic::ChooseTool(d != NULL, m_bThumbnails, bOnImage, m_bShowAnnotations, m_nCurrentTool, hit,
                                       bSelected, bOnHandle)) {
    case CEditToolLogic::toolPageSelect: return new CPageSelectTool;
    case CEditToolLogic::toolPageMove: return new CPageMoveTool;
    case CEditToolLogic::toolObjectSelect: return new CObjectSelectTool;
    case CEditToolLogic::toolMove: return new CMoveTool;
    case CEditToolLogic::toolResize: return new CResizeTool;
    case CEditToolLogic::toolLine: return new CLineTool(FALSE);
    case CEditToolLogic::toolArrow: return new CLineTool(TRUE);
    case CEditToolLogic::toolFreehand: return new CFreehandTool;
    case CEditToolLogic::toolRectangle: return new CRectangleTool(m_nCurrentTool == 32795);
    case CEditToolLogic::toolRoundRect: return new CRoundRectTool(m_nCurrentTool == 32796);
    case CEditToolLogic::toolEllipse: return new CEllipseTool(m_nCurrentTool == 32797);
    case CEditToolLogic::toolPolygon: return new CPolygonTool(m_nCurrentTool == 32798);
    case CEditToolLogic::toolText: return new CTextTool;
    case CEditToolLogic::toolHighlight: return new CHighlightTool;
    }
    // Reached only for a value without a case, so the caller still gets a tool.
    return new CPageSelectTool;
}

// Runs on each timer tick of TrackTool, scrolling the view while the pointer's position calls for
// it.
void CFaxView::AutoScrollStep(CEditTool* pTool, UINT nFlags, const CEditToolLogic::Bounds& bounds)
{
    CRect client;
    GetClientRect(client);
    // A timer message carries no mouse position, so the pointer is read directly.
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    CPoint old = GetScrollPosition();
    CPoint next(CEditToolLogic::ScrollAxis(p.x, client.left, client.right, old.x, m_sizeScale.cx, bounds.left,
                                           bounds.right),
                CEditToolLogic::ScrollAxis(p.y, client.top, client.bottom, old.y, m_sizeScale.cy, bounds.top,
                                           bounds.bottom));
    if (next != old) {
        ScrollToPosition(next);
        // The scroll view limits the position to its range, so a request may move nothing, and
        // then nothing is repainted.
        if (GetScrollPosition() != old) {
            // The paint DC covers just the area the scroll exposed and marks it valid. Page and
            // tool feedback are drawn into it together, so the feedback is not missing from the
            // new strip.
            CPaintDC dc(this);
            OnDraw(&dc);
            pTool->DrawFeedback(this, &dc);
        }
    }
    // Sent even without a scroll, because the content may have moved under a resting pointer.
    pTool->OnMouseMove(this, nFlags, p);
}

// Runs a nested message loop until the tool gives up the capture. TRUE means the gesture was not
// cancelled, and only then may the caller run OnEndTrack.
BOOL CFaxView::TrackTool(CEditTool* pTool, UINT nFlags, CPoint point)
{
    // No gesture starts while a window of this thread holds the mouse.
    if (::GetCapture() != NULL)
        return FALSE;
    CRect client;
    GetClientRect(client);
    // Pending painting is finished first so that it cannot wipe out the feedback the tool is about
    // to draw.
    UpdateWindow();
    pTool->OnLButtonDown(this, nFlags, point);
    pTool->OnSetCursor(this, point);
    SetTimer(1, 50, NULL);
    BOOL bResult = TRUE;
    UpdateWindow();
    // Worked out once, after the press, since the limit rectangle comes from the tool.
    CEditToolLogic::Bounds bounds =
        CEditToolLogic::ScrollBounds(pTool->GetLimitRect(), m_sizeGap, client.Size(), m_sizeScale);
    while (pTool->IsCaptured()) {
        MSG msg;
        // GetMessage gives 0 for a quit and -1 for an error. Both end the gesture, but only the
        // quit is posted again, for the outer loop to see.
        BOOL got = ::GetMessage(&msg, NULL, 0, 0);
        if (got <= 0) {
            // A quit during a gesture ends the gesture and is passed on.
            pTool->OnCancel(this);
            bResult = FALSE;
            if (got == 0)
                ::PostQuitMessage(int(msg.wParam));
            break;
        }
        // Something else took the mouse or the keyboard, so the button release may never arrive
        // here.
        if (::GetCapture() != m_hWnd || ::GetFocus() != m_hWnd) {
            pTool->OnCancel(this);
            bResult = FALSE;
            break;
        }
        // With the mouse captured, positions left of or above the view are negative. The cast to
        // short keeps the sign: a low word of 0xFFF6 becomes -10, not 65526. Only the mouse cases
        // use the result.
        CPoint p((short)LOWORD(msg.lParam), (short)HIWORD(msg.lParam));
        switch (msg.message) {
        case WM_TIMER:
            AutoScrollStep(pTool, nFlags, bounds);
            break;
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                // There is no break out of the loop here, so OnCancel has to end the tool's
                // capture for the loop to stop. The right button below relies on the same.
                pTool->OnCancel(this);
                bResult = FALSE;
            }
            break;
        case WM_MOUSEMOVE:
            // The flags are kept because timer steps pass on those of the latest mouse message.
            nFlags = UINT(msg.wParam);
            pTool->OnMouseMove(this, nFlags, p);
            pTool->OnSetCursor(this, p);
            break;
        case WM_LBUTTONDOWN:
            nFlags = UINT(msg.wParam);
            pTool->OnLButtonDown(this, nFlags, p);
            break;
        case WM_LBUTTONUP:
            nFlags = UINT(msg.wParam);
            pTool->OnLButtonUp(this, nFlags, p);
            break;
        case WM_LBUTTONDBLCLK:
            nFlags = UINT(msg.wParam);
            pTool->OnLButtonDblClk(this, nFlags, p);
            break;
        case WM_RBUTTONDOWN:
            pTool->OnCancel(this);
            bResult = FALSE;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    KillTimer(1);
    return bResult;
}

// Closes a running edit before checking the indices, so a failed call also leaves no edit open. An
// object index of -1, as from a missed hit test, gives FALSE.
BOOL CFaxView::BeginInPlaceEdit(int page, int object)
{
    EndInPlaceEdit();
    CPageDisplay* d = GetPageDisplay(page);
    CFaxDoc* pDoc = GetDocument();
    if (d == NULL || pDoc == NULL || object < 0 || object >= d->GetPage()->GetObjectCount())
        return FALSE;
    return pDoc->BeginInPlaceEdit(d, d->GetPage()->GetObject(object));
}

void CFaxView::OnLButtonDown(UINT nFlags, CPoint point)
{
    OnCancelEdit();
    std::unique_ptr<CEditTool> pTool(CreateToolForPoint(point));
    if (pTool && TrackTool(pTool.get(), nFlags, point))
        pTool->OnEndTrack(this);
    // The tool is destroyed before the palette is updated.
    pTool.reset();
    UpdatePalette();
}

void CFaxView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bThumbnails) {
        SetThumbnails(FALSE);
        return;
    }
    int page = PageFromPoint(point);
    CPageDisplay* d = GetPageDisplay(page);
    if (d == NULL)
        return;
    int i = d->HitTest(point);
    // A double click that cannot open an edit, for example on empty page area, is treated as a
    // right click.
    if (BeginInPlaceEdit(page, i))
        SelectObjects(page, i, TRUE);
    else
        OnRButtonDown(nFlags, point);
}

int CFaxView::ChooseContextSubmenu()
{
    return CEditToolLogic::ContextSubmenu(IsObjectSelected(-1, -1), IsTextSelected(), IsBitmapSelected(),
                                          IsPageSelected(-1));
}

void CFaxView::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    OnCancelEdit();
    CPageDisplay* d = GetPageDisplay(PageFromPoint(point));
    std::unique_ptr<CEditTool> pTool;
    if (d == NULL)
        pTool.reset(new CPageSelectTool);
    else if (!m_bThumbnails && d->HitTest(point) >= 0)
        pTool.reset(new CMoveTool);
    else
        pTool.reset(new CPageMoveTool);
    // Press and cancel run back to back without a tracking loop, so no drag can follow. The
    // submenu is chosen only afterwards, from the selection as it then stands.
    pTool->OnLButtonDown(this, 0, point);
    pTool->OnCancel(this);
    pTool.reset();
    IdleUpdateUI();
    UpdatePalette();
    int sub = ChooseContextSubmenu();
    // Recorded before the early returns, so it is set even when no menu appears.
    s_nLastContextSubmenu = sub;
    if (sub < 0)
        return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_CONTEXT_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(sub);
    if (pPopup == NULL)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    // The flag suppresses just the display; selection, submenu choice and menu loading have run by
    // then. The parent frame receives the chosen command.
    if (s_bContextMenuShown)
        pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, GetParentFrame());
}

void CFaxView::IdleUpdateUI()
{
    // The first idle step refreshes the state of the user interface without waiting for the
    // message queue to empty.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnIdle(0);
}

BOOL CFaxView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != this)
        return FALSE;
    if (nHitTest != HTCLIENT)
        return CScrollView::OnSetCursor(pWnd, nHitTest, message);
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    // A tool is built just to ask for its cursor and is dropped on return. If it sets none, the
    // object handles are asked, then the scroll view.
    std::unique_ptr<CEditTool> pTool(CreateToolForPoint(p));
    if (pTool && pTool->OnSetCursor(this, p))
        return TRUE;
    CPageDisplay* d = GetPageDisplay(PageFromPoint(p));
    if (d != NULL && !m_bThumbnails && d->PtInImage(p) && d->SetHandleCursor(p))
        return TRUE;
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}
