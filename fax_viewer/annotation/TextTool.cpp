/*
 * Turns a mouse drag into a text annotation and opens it for typing at once. The press creates the
 * object, which takes the view's default font, colour and size. The end of the drag applies a
 * minimum box where needed, adds the object to the page, selects it and starts the in-place edit.
 */
#include "EditTools.h"

#include "FaxDoc.h"
#include "FaxPage.h"
#include "FaxView.h"
#include "PageDisplay.h"
#include "TextObject.h"

void CTextTool::OnLButtonDown(CFaxView* pView, UINT nFlags, const CPoint& point)
{
    PressWith(new CTextObject, pView, nFlags, point);
}

void CTextTool::InitNewObject(CFaxView* pView)
{
    CShapeTool::InitNewObject(pView);
    m_pObject->SetFont(pView->GetDefaultFont());
    m_pObject->SetTextColor(pView->GetDefaultTextColor());
    m_pObject->SetPointSize(pView->GetDefaultPointSize());
}

void CTextTool::OnEndTrack(CFaxView* pView)
{
    CTextObject* pText = static_cast<CTextObject*>(m_pObject);
    CFaxPage* pPage = m_pDisplay != NULL ? dynamic_cast<CFaxPage*>(m_pDisplay->GetPage()) : NULL;
    if (pText == NULL || pPage == NULL)
        return;
    pView->SelectPages(-1, FALSE);
    CRect box;
    CRect bounds = pText->GetBounds();
    bounds.NormalizeRect();
    if (CEditToolLogic::TextMinimumBox(bounds, m_pDisplay->GetRotation(), box))
        pText->SetTextRect(box, m_pDisplay->GetRotation());
    int i = pPage->AddObject(pText);
    // The page has the object now, so the tool lets go of it; m_pDisplay is needed until the edit
    // has begun.
    m_pObject = NULL;
    m_pDisplay->SelectObjects(i, TRUE);
    CFaxDoc* pDoc = pView->GetDocument();
    if (pDoc != NULL && pDoc->BeginInPlaceEdit(m_pDisplay, pText))
        pView->UpdateWindow();
    m_pDisplay = NULL;
}
