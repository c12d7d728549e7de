// The application object of the test program: message boxes are answered
// here and recorded, so no test waits for a person.
#pragma once

#include "FrameworkWin.h"

class CControlBar;

class CExtTestApp : public CWinApp {
public:
    CExtTestApp() : CWinApp(_T("FrameworkExtTests")), m_nBoxes(0), m_nAnswer(IDOK) {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    int m_nBoxes;
    int m_nAnswer;
    CString m_strLastBox;
};

CExtTestApp& TestApp();
// Runs the thread's messages until none waits.
void PumpWaitingMessages();
// Lets the bar dock to every side of the frame, docks it at the top and
// shows the frame laid out.
void DockAtTopAndShow(CFrameWnd* pFrame, CControlBar* pBar);
// Ends a test's frame (it deletes itself) and what it left queued.
void DestroyTestFrame(CFrameWnd* pFrame);
// A folder of its own under the temporary folder, emptied first.
CString TestFolder(LPCTSTR lpszName);
