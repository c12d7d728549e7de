// The sample fax of standard resolution, opened and shown in a fax view of
// a real frame window: what the view's window tests start from.
#pragma once

#include "FaxDoc.h"
#include "FaxView.h"
#include "TestViewerApp.h"
#include "ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The caller owns the document and destroys the frame (which ends the view).
inline void OpenSampleInFrame(LPCTSTR lpszTitle, CFaxDoc*& pDoc, CFrameWnd*& pFrame, CFaxView*& pView)
{
    pDoc = new CFaxDoc;
    pDoc->m_bAutoDelete = FALSE;
    ::OleInitialize(NULL);
    // The document's page files are found beside it, from the current folder.
    ::SetCurrentDirectory(SourcePath(_T("/samples")));
    ASSERT_TRUE(pDoc->OnOpenDocument(SourcePath(_T("/samples/standard.fax"))))
        << (TestApp().boxes.empty() ? std::string() : TestApp().boxes.back());
    ASSERT_GE(pDoc->GetPageCount(), 1);
    pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, lpszTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 520)));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CFaxView);
    context.m_pCurrentDoc = pDoc;
    pView = static_cast<CFaxView*>(pFrame->CreateView(&context));
    ASSERT_NE(nullptr, pView);
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->OnInitialUpdate();
}
