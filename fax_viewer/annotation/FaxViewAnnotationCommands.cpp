// The view's annotation commands that work on annotations as data: the
// attribute rule (the selected annotations of the current page, else the
// defaults for new ones), text attributes, and cut, copy and paste through
// the clipboard.
#include "FaxView.h"

#include "AnnotationObject.h"
#include "AnnotationStore.h"
#include "Archive.h"
#include "ArchiveException.h"
#include "BitmapObject.h"
#include "FaxDoc.h"
#include "FaxPage.h"
#include "PageDisplay.h"
#include "SharedFile.h"
#include "TextObject.h"
#include "resources/ViewResources.h"

#include <cstring>
#include <vector>

// Reads, changes and exchanges the annotations selected on a page. GetScope turns a display's
// selection into a list of object pointers; attribute getters and setters work from that list and
// fall back on members such as m_crText and m_font when no object applies. Copy serializes one
// page's list, with the display's rotation, into a global block in the format m_nClipboardFormat;
// paste reads it back, shifts the group and adds the objects to the current page. Cut copies first
// and then makes the source page current, because deletion works there.
std::vector<CAnnotationObject*> CFaxView::GetScope(int page) const
{
    std::vector<CAnnotationObject*> scope;
    CPageDisplay* d = GetPageDisplay(page);
    if (d == NULL)
        return scope;
    // One index serves both sides: the display answers whether i is selected and the page supplies
    // the object at i. The pointers are borrowed from the page, so a list is stale once objects
    // are removed.
    for (int i = 0; i < d->GetPage()->GetObjectCount(); ++i)
        if (d->IsObjectSelected(i))
            scope.push_back(d->GetPage()->GetObject(i));
    return scope;
}

std::vector<CAnnotationObject*> CFaxView::GetScope() { return GetScope(GetCurrentPage()); }

void CFaxView::MarkAnnotationsModified()
{
    if (CFaxDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

int CFaxView::GetSelectedCount() { return int(WORD(GetScope().size())); }

BOOL CFaxView::IsTextSelected()
{
    COLORREF cr;
    for (CAnnotationObject* p : GetScope())
        if (p->GetTextColor(&cr))
            return TRUE;
    return FALSE;
}

BOOL CFaxView::IsBitmapSelected()
{
    for (CAnnotationObject* p : GetScope())
        if (p->HasBitmap())
            return TRUE;
    return FALSE;
}

// ---- the attribute rule ------------------------------------------------------

BOOL CFaxView::GetTextColor(COLORREF* pColor)
{
    // The result is TRUE when the selected objects that have a text colour agree, and also when
    // none has one. With red and then blue text selected, *pColor keeps red, the first found, and
    // the result is FALSE.
    BOOL bFound = FALSE;
    for (CAnnotationObject* p : GetScope()) {
        COLORREF cr;
        if (!p->GetTextColor(&cr))
            continue;
        if (!bFound) {
            *pColor = cr;
            bFound = TRUE;
        } else if (cr != *pColor) {
            return FALSE;
        }
    }
    // A selection without any text colour also ends here, whereas the line and fill getters use
    // their defaults only for an empty scope.
    if (!bFound)
        *pColor = m_crText;
    return TRUE;
}

void CFaxView::SetTextColor(COLORREF cr)
{
    CPageDisplay* d = GetPageDisplay(GetCurrentPage());
    BOOL bChanged = FALSE;
    for (CAnnotationObject* p : GetScope())
        if (p->SetTextColor(cr)) {
            p->Invalidate(d);
            bChanged = TRUE;
        }
    if (bChanged)
        MarkAnnotationsModified();
    else
        m_crText = cr;
}

// Compares the x part of each pen width with the first object's. Widths 2, 2 and 5 leave *pWidth
// at 2 and return FALSE; an empty scope yields m_nLineWidth and TRUE, as the loop has nothing to
// compare.
BOOL CFaxView::GetLineWidth(int* pWidth)
{
    std::vector<CAnnotationObject*> scope = GetScope();
    *pWidth = scope.empty() ? m_nLineWidth : scope[0]->GetPenWidth().x;
    for (CAnnotationObject* p : scope)
        if (p->GetPenWidth().x != *pWidth)
            return FALSE;
    return TRUE;
}

void CFaxView::SetLineWidth(int width)
{
    CPageDisplay* d = GetPageDisplay(GetCurrentPage());
    std::vector<CAnnotationObject*> scope = GetScope();
    for (CAnnotationObject* p : scope) {
        // A new width can change the area an object covers, so it is invalidated before and after;
        // otherwise remains of a thicker line could stay on screen.
        p->Invalidate(d);
        p->SetLineWidth(width);
        p->Invalidate(d);
    }
    if (scope.empty())
        m_nLineWidth = width;
    else
        MarkAnnotationsModified();
}

BOOL CFaxView::GetLineColor(COLORREF* pColor, BOOL* pNoLine)
{
    std::vector<CAnnotationObject*> scope = GetScope();
    *pColor = scope.empty() ? m_crLine : scope[0]->GetLineColor();
    *pNoLine = scope.empty() ? m_bNoLine : scope[0]->IsNoLine();
    for (CAnnotationObject* p : scope)
        if (p->GetLineColor() != *pColor || p->IsNoLine() != *pNoLine)
            return FALSE;
    return TRUE;
}

void CFaxView::SetLineColor(COLORREF cr, BOOL bNoLine)
{
    CPageDisplay* d = GetPageDisplay(GetCurrentPage());
    std::vector<CAnnotationObject*> scope = GetScope();
    for (CAnnotationObject* p : scope) {
        p->SetLineColor(cr);
        p->SetNoLine(bNoLine);
        p->Invalidate(d);
    }
    if (scope.empty()) {
        m_crLine = cr;
        m_bNoLine = bNoLine;
    } else {
        MarkAnnotationsModified();
    }
}

// Both outputs are filled before the comparison, because OnCtlColor ignores the result and uses
// them even when the selected objects differ.
BOOL CFaxView::GetFillColor(COLORREF* pColor, BOOL* pNoFill)
{
    std::vector<CAnnotationObject*> scope = GetScope();
    *pColor = scope.empty() ? m_crFill : scope[0]->GetFillColor();
    *pNoFill = scope.empty() ? m_bNoFill : scope[0]->IsNoFill();
    for (CAnnotationObject* p : scope)
        if (p->GetFillColor() != *pColor || p->IsNoFill() != *pNoFill)
            return FALSE;
    return TRUE;
}

void CFaxView::SetFillColor(COLORREF cr, BOOL bNoFill)
{
    CPageDisplay* d = GetPageDisplay(GetCurrentPage());
    std::vector<CAnnotationObject*> scope = GetScope();
    for (CAnnotationObject* p : scope) {
        p->SetFillColor(cr);
        p->SetNoFill(bNoFill);
        p->Invalidate(d);
    }
    if (scope.empty()) {
        m_crFill = cr;
        m_bNoFill = bNoFill;
    } else {
        MarkAnnotationsModified();
    }
}

// ---- text attributes ------------------------------------------------------------

BOOL CFaxView::GetBoldState(BOOL* pBold)
{
    BOOL bFound = FALSE, bSame = TRUE;
    for (CAnnotationObject* p : GetScope()) {
        LOGFONT lf;
        if (!p->GetFont(&lf))
            continue;
        // Weights above 500 count as bold, so 500 itself does not. The 400 and 700 set by
        // OnTextBold lie on either side of this limit.
        BOOL bBold = lf.lfWeight > 500;
        if (!bFound) {
            *pBold = bBold;
            bFound = TRUE;
        } else if (bBold != *pBold) {
            bSame = FALSE;
        }
    }
    if (!bFound)
        *pBold = m_font.lfWeight > 500;
    return bSame;
}

BOOL CFaxView::IsBold(BOOL* pBold) { return GetBoldState(pBold); }

// The code picks one LOGFONT field and the others keep their values. If no selected object has a
// font, the same change goes to m_font, the default.
void CFaxView::SetTextAttribute(int code, int value)
{
    CPageDisplay* d = GetPageDisplay(GetCurrentPage());
    auto change = [code, value](LOGFONT& lf) {
        switch (code) {
        case 402: lf.lfWeight = value; break;
        case 403: lf.lfItalic = BYTE(value); break;
        case 404: lf.lfUnderline = BYTE(value); break;
        case 405: lf.lfStrikeOut = BYTE(value); break;
        default: break;
        }
    };
    BOOL bAny = FALSE;
    for (CAnnotationObject* p : GetScope()) {
        LOGFONT lf;
        if (!p->GetFont(&lf))
            continue;
        change(lf);
        p->SetFont(lf);
        p->Invalidate(d);
        bAny = TRUE;
    }
    if (bAny)
        MarkAnnotationsModified();
    else
        change(m_font);
}

// A mixed selection turns bold first: with weights 700 and 400, bCommon is FALSE and both become
// 700. The next call finds them equal and bold and sets both to 400.
void CFaxView::OnTextBold()
{
    BOOL bBold = FALSE;
    BOOL bCommon = IsBold(&bBold);
    SetTextAttribute(402, bCommon && bBold ? 400 : 700);
}

void CFaxView::OnUpdateTextBold(CCmdUI* pCmdUI)
{
    BOOL bBold = FALSE;
    BOOL bCommon = IsBold(&bBold);
    pCmdUI->SetCheck(bCommon && bBold);
}

HBRUSH CFaxView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    (void)pWnd;
    if (nCtlColor != CTLCOLOR_EDIT && nCtlColor != CTLCOLOR_MSGBOX)
        return NULL;
    COLORREF crFill;
    BOOL bNoFill;
    GetFillColor(&crFill, &bNoFill);
    // Windows goes on using the returned brush after this call, so it stays in m_hFillBrush and is
    // released only when its replacement is made. The stock white brush used for no fill needs no
    // deletion.
    if (!bNoFill) {
        if (m_hFillBrush != NULL)
            ::DeleteObject(m_hFillBrush);
        m_hFillBrush = ::CreateSolidBrush(crFill);
    }
    if (nCtlColor == CTLCOLOR_EDIT) {
        COLORREF crText;
        GetTextColor(&crText);
        pDC->SetTextColor(crText);
        pDC->SetBkColor(bNoFill ? RGB(255, 255, 255) : crFill);
    }
    return bNoFill ? (HBRUSH)::GetStockObject(WHITE_BRUSH) : m_hFillBrush;
}

// ---- the clipboard ---------------------------------------------------------------

// The page Copy and Cut work on: the current page when annotations are
// selected there, else the first page with a selection (which is what
// enabled the command); -1 without a current page.
int CFaxView::GetCopySourcePage()
{
    int current = GetCurrentPage();
    if (current < 0)
        return -1;
    if (IsObjectSelected(current, -1))
        return current;
    for (int i = 0; i < GetPageDisplayCount(); ++i)
        if (IsObjectSelected(i, -1))
            return i;
    return -1;
}

// Returns TRUE only once the clipboard has accepted the block. The data is complete before the
// clipboard is opened, so a failure while serializing leaves the old contents in place.
BOOL CFaxView::CopySelection(int page)
{
    CPageDisplay* d = GetPageDisplay(page);
    if (d == NULL || m_nClipboardFormat == 0)
        return FALSE;
    CObArray objects;
    for (CAnnotationObject* p : GetScope(page))
        objects.Add(p);
    HGLOBAL hBlock = NULL;
    try {
        CSharedFile file(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
        {
            CArchive ar(&file, CArchive::store, 1024);
            CAnnotationStore::StoreClipboard(ar, objects, d->GetRotation());
            // Close flushes the archive's 1024-byte buffer into the file; without that, the length
            // taken below could miss the end of the data.
            ar.Close();
        }
        file.SeekToBegin();
        DWORD n = DWORD(file.GetLength());
        hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
        void* pBytes = hBlock != NULL ? ::GlobalLock(hBlock) : NULL;
        if (pBytes == NULL) {
            if (hBlock != NULL)
                ::GlobalFree(hBlock);
            return FALSE;
        }
        UINT got = file.Read(pBytes, n);
        ::GlobalUnlock(hBlock);
        if (got != n) {
            ::GlobalFree(hBlock);
            return FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        if (hBlock != NULL)
            ::GlobalFree(hBlock);
        return FALSE;
    }
    if (!OpenClipboard()) {
        ::GlobalFree(hBlock);
        return FALSE;
    }
    // EmptyClipboard makes this window the owner and must precede SetClipboardData. Once the
    // latter succeeds, the system owns hBlock, so the block is freed below only if it was not
    // placed.
    BOOL bPlaced = ::EmptyClipboard() && ::SetClipboardData(m_nClipboardFormat, hBlock) != NULL;
    ::CloseClipboard();
    if (!bPlaced)
        ::GlobalFree(hBlock);
    return bPlaced;
}

void CFaxView::OnEditCopy() { CopySelection(GetCopySourcePage()); }

void CFaxView::OnEditCut()
{
    int page = GetCopySourcePage();
    // Deleting is only safe once the clipboard holds the annotations.
    if (!CopySelection(page))
        return;
    // DeleteSelectedObjects looks at the current page alone, while the copied selection may be on
    // another one.
    SetCurrentPage(page);
    DeleteSelectedObjects();
}

void CFaxView::OnUpdateEditCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bThumbnails && m_bShowAnnotations && m_nClipboardFormat != 0 && GetCopySourcePage() >= 0);
}

void CFaxView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    // CF_BITMAP is accepted although OnEditPaste asks for CF_DIB, because Windows converts between
    // the two on request.
    BOOL bData = ::IsClipboardFormatAvailable(CF_DIB) || ::IsClipboardFormatAvailable(CF_TEXT) ||
                 ::IsClipboardFormatAvailable(CF_BITMAP) ||
                 (m_nClipboardFormat != 0 && ::IsClipboardFormatAvailable(m_nClipboardFormat));
    pCmdUI->Enable(!m_bThumbnails && m_bShowAnnotations && GetPageDisplay(GetCurrentPage()) != NULL && bData);
}

// Reads the registered block into `objects`: all of it or nothing.
static void ReadAnnotationBlock(HGLOBAL hBlock, CObArray& objects, int& rotation)
{
    SIZE_T size = ::GlobalSize(hBlock);
    const void* pBytes = ::GlobalLock(hBlock);
    if (pBytes == NULL)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The bytes go into a memory file so that the global block can be unlocked before parsing; an
    // exception from LoadClipboard then leaves no lock behind.
    CMemFile file;
    try {
        file.Write(pBytes, UINT(size));
    } catch (...) {
        ::GlobalUnlock(hBlock);
        throw;
    }
    ::GlobalUnlock(hBlock);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 1024);
    CAnnotationStore::LoadClipboard(ar, objects, rotation);
    ar.Close();
}

void CFaxView::PasteAnnotationBlock(CPageDisplay* d, CFaxPage* pPage, HGLOBAL hBlock)
{
    CObArray objects;
    int r0 = 0;
    ReadAnnotationBlock(hBlock, objects, r0);
    // The bounds of the whole group are collected before any point moves, because subtracting one
    // common corner keeps the objects' distances from each other.
    std::vector<CRect> bounds;
    for (int k = 0; k < objects.GetSize(); ++k) {
        CRect b = static_cast<CAnnotationObject*>(objects[k])->GetBounds();
        b.NormalizeRect();
        bounds.push_back(b);
    }
    CPoint corner = CEditToolLogic::GroupCorner(bounds, r0);
    for (int k = 0; k < objects.GetSize(); ++k) {
        CAnnotationObject* p = static_cast<CAnnotationObject*>(objects[k]);
        // The group corner moves to the origin: with corner (300, 120), a point at (350, 200)
        // becomes (50, 80).
        for (int j = 0; j < p->GetPointCount(); ++j)
            p->SetPoint(j, CPoint(p->GetPoint(j).x - corner.x, p->GetPoint(j).y - corner.y));
        p->SetPage(pPage);
        p->Rotate(d, r0);
        int i = pPage->AddObject(p);
        d->SelectObjects(i, TRUE);
        p->Invalidate(d);
    }
}

void CFaxView::PasteText(CPageDisplay* d, CFaxPage* pPage, HGLOBAL hText)
{
    SIZE_T size = ::GlobalSize(hText);
    const char* pText = static_cast<const char*>(::GlobalLock(hText));
    if (pText == NULL)
        return;
    // Never past the block, also when it has no terminating zero.
    CString text(pText, int(strnlen(pText, size)));
    ::GlobalUnlock(hText);
    CTextObject* pObject = new CTextObject;
    pObject->InitFromView(this);
    pObject->SetText(text);
    CPoint v = d->ClientToDoc();
    // The new text box measures 200 by 100 from v: (40, 60) gives a box from (40, 60) to (240,
    // 160).
    CRect box(v.x, v.y, v.x + 200, v.y + 100);
    pObject->SetTextRect(box, d->GetRotation());
    d->SelectObjects(pPage->AddObject(pObject), TRUE);
}

void CFaxView::PasteDib(CPageDisplay* d, CFaxPage* pPage, HGLOBAL hDib)
{
    CBitmapObject* pObject = new CBitmapObject;
    // Until the object is handed to the page, this function holds the pointer to it, so a failed
    // conversion has to delete it before rethrowing.
    try {
        pObject->InitFromView(this);
        CPoint v = d->ClientToDoc();
        pObject->CreateFromHandle(hDib, d, v.x, v.y);
    } catch (...) {
        delete pObject;
        throw;
    }
    d->SelectObjects(pPage->AddObject(pObject), TRUE);
}

// When several formats are available, the order is the view's own format, then text, then bitmap.
// Handles from GetClipboardData remain the clipboard's: they are not freed here and must not be
// used after CloseClipboard.
void CFaxView::OnEditPaste()
{
    if (!OpenClipboard())
        return;
    SelectPages(-1, FALSE);
    SelectObjects(-1, -1, FALSE);
    CPageDisplay* d = GetPageDisplay(GetCurrentPage());
    CFaxPage* pPage = d != NULL ? dynamic_cast<CFaxPage*>(d->GetPage()) : NULL;
    BOOL bBadBlock = FALSE;
    try {
        if (pPage == NULL) {
        } else if (m_nClipboardFormat != 0 && ::IsClipboardFormatAvailable(m_nClipboardFormat)) {
            if (HGLOBAL h = ::GetClipboardData(m_nClipboardFormat))
                PasteAnnotationBlock(d, pPage, h);
        } else if (::IsClipboardFormatAvailable(CF_TEXT)) {
            if (HGLOBAL h = ::GetClipboardData(CF_TEXT))
                PasteText(d, pPage, h);
        } else if (::IsClipboardFormatAvailable(CF_DIB)) {
            if (HGLOBAL h = ::GetClipboardData(CF_DIB))
                PasteDib(d, pPage, h);
        }
    } catch (CArchiveException* e) {
        // CArchiveException derives from CException, so its handler has to come first. An
        // unreadable block ends in a message, while other MFC exceptions travel on after the
        // clipboard is closed.
        e->Delete();
        bBadBlock = TRUE;
    } catch (CException*) {
        ::CloseClipboard();
        UpdatePalette();
        throw;
    }
    ::CloseClipboard();
    // The box is shown after CloseClipboard, since other programs could not open the clipboard
    // while it waited for an answer.
    if (bBadBlock)
        AfxMessageBox(IDS_BAD_CLIPBOARD, MB_OK);
    UpdatePalette();
}
