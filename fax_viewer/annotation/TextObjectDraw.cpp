// Drawing the text object's lines, and its in-place edit control.
#include "TextObject.h"

#include "AfxRes.h"
#include "CmdTarget.h"
#include "IntRect.h"
#include "PageDisplay.h"

// Cut, copy and clear share one update handler, as each needs a selection.
BEGIN_MESSAGE_MAP(CTextObject, CRectangleObject)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
END_MESSAGE_MAP()

namespace {

// Extents in the DC's current font, with no justification.
class DCMeasurer : public CTextObject::Measurer
{
public:
    // The DC is borrowed. Extents follow the font selected at the call: Draw lays out under the
    // reference font, then measures under the display font.
    explicit DCMeasurer(CDC* pDC) : m_pDC(pDC) {}
    CSize GetExtent(LPCTSTR text, int count) override
    {
        // GDI adds any justification still set to the extent it returns, so a leftover would make
        // the text measure too wide.
        m_pDC->SetTextJustification(0, 0);
        return m_pDC->GetTextExtent(text, count);
    }

private:
    CDC* m_pDC;
};

}  // namespace

CTextObject::~CTextObject()
{
    // The control goes before the font it uses. Text typed in an edit still open is not kept;
    // EndEdit does that.
    if (m_edit.GetSafeHwnd() != NULL)
        m_edit.DestroyWindow();
    if (m_hEditFont != NULL)
        ::DeleteObject(m_hEditFont);
}

void CTextObject::Draw(CPageDisplay* pDisplay, CDC* pDC)
{
    m_pDisplay = pDisplay;
    CAnnotationObject::Draw(pDisplay, pDC);
    if (m_strText.IsEmpty() || GetPointCount() < 2)
        return;
    const CZoomRatio& zoom = pDisplay->GetZoom();
    // Quarter turns of the display against the object, brought to 0 .. 3: display 0 and object 1
    // give -1, hence 3.
    int d = pDisplay->GetRotation() - m_nRotation;
    if (d < 0)
        d += 4;
    LOGFONT displayFont = m_font;
    displayFont.lfHeight = ScaleInt(m_font.lfHeight, zoom);
    // Escapement counts tenths of a degree counterclockwise, so d = 1 gives 3 * 900 = 2700 and the
    // text runs down the display.
    displayFont.lfEscapement = ((-d) & 3) * 900;
    CFont display, reference;
    if (!display.CreateFontIndirect(&displayFont) || !reference.CreateFontIndirect(&m_font))
        return;

    int saved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    pDC->SelectObject(&reference);
    TEXTMETRIC tm;
    char breakChar = pDC->GetTextMetrics(&tm) ? char(tm.tmBreakChar) : ' ';
    // Some fonts report their first printable character instead (Wine's
    // stand-ins for Arial give '!'); words still break at the space.
    if (BYTE(breakChar) > ' ')
        breakChar = ' ';

    // c is the box on the display, r the same box at 1:1. Each loses its own pen width and the
    // same margin of 2 pixels; lines are wrapped in r and placed in c.
    CRect c = GetNormalizedClientRect(pDisplay);
    CRect r(pDisplay->DocToClientUnzoomed(GetPoint(0)), pDisplay->DocToClientUnzoomed(GetPoint(1)));
    CIntRect::Normalize(r);
    r.right += 1;
    r.bottom += 1;
    if (!m_bNoLine) {
        CSize pen = GetScaledPen(pDisplay);
        c.DeflateRect(pen.cx, pen.cy);
        r.DeflateRect(m_sizePen.cx, m_sizePen.cy);
    }
    c.DeflateRect(2, 2);
    r.DeflateRect(2, 2);
    pDC->IntersectClipRect(c);

    // The corner where the first line starts: for d = 1 the top right, with later lines stepping
    // left.
    CPoint p;
    switch (d) {
    case 1: p = CPoint(c.right, c.top); break;
    case 2: p = CPoint(c.right, c.bottom); break;
    case 3: p = CPoint(c.left, c.bottom); break;
    default: p = CPoint(c.left, c.top); break;
    }
    // At an odd number of quarter turns the lines run along the box's height.
    int wr = (d & 1) ? r.Height() : r.Width();
    int wc = (d & 1) ? c.Height() : c.Width();

    DCMeasurer measurer(pDC);
    std::vector<Line> lines = LayoutText(m_strText, wr, breakChar, measurer);
    LPCTSTR text = m_strText;
    for (const Line& line : lines) {
        pDC->SelectObject(&display);
        int height;
        if (line.width < 0) {
            height = measurer.GetExtent("abc", 3).cy;
        } else {
            int count = line.end - line.start;
            // g is the zoomed gap left after the line at 1:1, and extra is what the display font
            // lacks to leave that same gap. With wr = 200, line.width = 180, zoom 1/2, wc = 98 and
            // a display extent of 85, g = 10 and extra = 3, shared among the line's break
            // characters.
            int g = ScaleInt(wr - line.width, zoom);
            int extra = wc - measurer.GetExtent(text + line.start, count).cx - g;
            if (line.breaks > 0)
                pDC->SetTextJustification(extra, line.breaks);
            height = pDC->GetTextExtent(text + line.start, count).cy;
            pDC->TextOut(p.x, p.y, text + line.start, count);
            pDC->SetTextJustification(0, 0);
        }
        pDC->SelectObject(&reference);
        int step = line.advances * height;
        switch (d) {
        case 1: p.x -= step; break;
        case 2: p.y -= step; break;
        case 3: p.x += step; break;
        default: p.y += step; break;
        }
    }
    // Puts the former font and clipping back before display and reference are destroyed, since a
    // font must not be deleted while selected.
    pDC->RestoreDC(saved);
}

void CTextObject::DrawHandles(CPageDisplay* pDisplay, CDC* pDC)
{
    if (!m_bEditing)
        CAnnotationObject::DrawHandles(pDisplay, pDC);
}

BOOL CTextObject::HitTest(CPageDisplay* pDisplay, const CPoint& client)
{
    return CAnnotationObject::HitTest(pDisplay, client);
}

CEdit* CTextObject::GetEditCtrl()
{
    return &m_edit;
}

BOOL CTextObject::BeginEdit(CPageDisplay* pDisplay)
{
    CWnd* pParent = pDisplay->GetView() != NULL ? pDisplay->GetView()->GetWindow() : NULL;
    if (pParent == NULL || m_bEditing)
        return FALSE;
    CRect rect = GetEditRect(pDisplay);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!m_edit.Create(style, rect, pParent, 1))
        return FALSE;
    // Both are set ahead of the calls below: ApplyEditFont takes its zoom from m_pDisplay, and a
    // repaint leaves out the handles while m_bEditing is set.
    m_bEditing = TRUE;
    m_pDisplay = pDisplay;
    Invalidate(pDisplay);
    ApplyEditFont();
    m_edit.SetWindowText(m_strText);
    m_edit.SetFocus();
    return TRUE;
}

void CTextObject::ApplyEditFont()
{
    if (m_pDisplay == NULL || m_edit.GetSafeHwnd() == NULL)
        return;
    LOGFONT lf = m_font;
    lf.lfHeight = ScaleInt(m_font.lfHeight, m_pDisplay->GetZoom());
    HFONT hFont = ::CreateFontIndirect(&lf);
    if (hFont == NULL)
        return;
    // The control keeps using the handle it is given, so the old font is deleted only after the
    // new one is in place.
    m_edit.SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
    if (m_hEditFont != NULL)
        ::DeleteObject(m_hEditFont);
    m_hEditFont = hFont;
    m_edit.Invalidate(TRUE);
}

// An edit that changed the text marks the document modified; the views
// are told in every case.
void CTextObject::EndEdit()
{
    if (!m_bEditing)
        return;
    CString text;
    // The text has to be read while the window exists, and the font outlives the window that draws
    // with it. m_bEditing is cleared before the page is told, so that a redraw shows the handles
    // again.
    m_edit.GetWindowText(text);
    BOOL bChanged = text != m_strText;
    m_strText = text;
    m_edit.DestroyWindow();
    if (m_hEditFont != NULL) {
        ::DeleteObject(m_hEditFont);
        m_hEditFont = NULL;
    }
    m_bEditing = FALSE;
    if (m_pPage != NULL)
        m_pPage->ObjectChanged(this, bChanged);
}

void CTextObject::InvalidateEdit()
{
    if (m_bEditing && m_edit.GetSafeHwnd() != NULL)
        m_edit.Invalidate(TRUE);
}

void CTextObject::OnEditClear() { m_edit.Clear(); }
void CTextObject::OnEditCopy() { m_edit.Copy(); }
void CTextObject::OnEditCut() { m_edit.Cut(); }
void CTextObject::OnEditPaste() { m_edit.Paste(); }
void CTextObject::OnEditUndo() { m_edit.Undo(); }

void CTextObject::OnUpdateNeedSelection(CCmdUI* pCmdUI)
{
    // Without a control, or with a bare caret, start equals end and the command is disabled.
    int start = 0, end = 0;
    if (m_edit.GetSafeHwnd() != NULL)
        m_edit.GetSel(start, end);
    pCmdUI->Enable(start < end);
}

void CTextObject::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT));
}

void CTextObject::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_edit.GetSafeHwnd() != NULL && m_edit.CanUndo());
}
