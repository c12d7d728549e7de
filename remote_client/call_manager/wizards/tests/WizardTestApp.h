// What the wizard tests share: an application whose message boxes are
// answered and recorded, a driver that plays a user's clicks on the sheet
// that is running, and window pictures for a person to look at.
#pragma once

#include "FrameworkWin.h"
#include "PropertySheet.h"

#include <functional>
#include <string>
#include <vector>

struct BoxRecord {
    UINT nIDPrompt;
    std::string text;
    UINT nType;
};

class CWizardTestApp : public CWinApp {
public:
    CWizardTestApp() : CWinApp(_T("CallManagerWizardTests")) {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    std::vector<BoxRecord> m_boxes;
};
CWizardTestApp& TestApp();

// The property sheet of this thread that is showing, or null.
HWND FindShowingSheet();
CPropertyPage* CurrentPage(HWND hSheet);
// The dialog id of the wizard page that is showing; 0 for none.
UINT CurrentPageId();
HWND PageControl(int nID);
HWND SheetButton(int nID);
// The button's place in the sheet's client area.
CRect ButtonPlace(int nID);

// A user's actions, one per timer tick while the sheet's own loop runs. A
// step returns false to be tried again at the next tick; a script out of
// steps or out of time presses Cancel, so no run waits for a person.
class SheetDriver {
public:
    typedef std::function<bool()> Step;
    SheetDriver& Do(Step step);
    SheetDriver& Then(std::function<void()> action);
    // Real input: the mouse moves onto the control and clicks it.
    SheetDriver& ClickButton(int nID);
    SheetDriver& ClickControl(int nID);
    SheetDriver& Key(WORD vk);
    SheetDriver& SetText(int nID, const char* text);
    SheetDriver& WaitPage(UINT nPageId);
    SheetDriver& Shot(const char* name);
    // Runs `modal` (which shows the sheet) under the steps; true when every
    // step was done.
    bool Run(const std::function<void()>& modal, DWORD dwTimeoutMs = 30000);
    size_t StepsDone() const { return m_nNext; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    DWORD m_dwDeadline = 0;
    int m_nIdle = 0;
};

// The window as it shows on the screen, as NAME.bmp in the folder named by
// LUMA_SHOT_DIR (nothing when it is not set).
void SaveWindowPicture(HWND hWnd, const char* name);
// A click on the sheet's tab of that index.
SheetDriver::Step ClickTab(int nTab);
void ClickAt(CPoint ptScreen);
std::string WindowText(HWND hWnd);
