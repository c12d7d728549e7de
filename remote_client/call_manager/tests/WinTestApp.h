// The application object of the Windows test program: the Call Manager's
// registry key and name, message boxes answered and recorded here.
#pragma once

#include "FrameworkWin.h"
#include "WindowShot.h"

class CCallManagerTestApp : public CWinApp
{
public:
    CCallManagerTestApp() : CWinApp(_T("Call Manager")) {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    int m_nBoxes = 0;
    CString m_strLastBox;
    UINT m_nLastType = 0;
};

CCallManagerTestApp& TestApp();
void PumpWaitingMessages();
// HKCU\Software\Tovarelline\Dorvane Remote\Call Manager and all below it.
void DeleteCallManagerKey();
