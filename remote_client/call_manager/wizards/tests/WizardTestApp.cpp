/*
 * Lets a test press the buttons of a modal sheet that runs in its own thread. The test queues
 * steps on a SheetDriver; Run sets a timer and calls the modal function, whose message loop fires
 * OnTimer, which reaches the driver through g_pDriver and lets Tick try one step. The helper
 * functions look up the visible sheet afresh on each call, so no handle outlives a page change.
 * Message boxes routed through the application object are recorded and answered with OK at once.
 */
#include "WizardTestApp.h"

#include "WindowShot.h"

#include <gtest/gtest.h>


namespace {

CWizardTestApp theApp;
// The timer callback gets no pointer to the driver, so the running one is kept here; only one can
// run at a time.
SheetDriver* g_pDriver = nullptr;
const UINT kTickMs = 60;

class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Does by hand what MFC's own WinMain would do, before the tests make windows.
        AfxWinInit(::GetModuleHandle(NULL), NULL, (LPTSTR) "", SW_SHOWNORMAL);
        ::InitCommonControls();
        theApp.SetRegistryKey(_T("Luma Tests"));
    }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

BOOL CALLBACK FindSheetProc(HWND hWnd, LPARAM lParam)
{
    char cls[64] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    // A message box has the same dialog class but no tab control as a direct child. A wizard has
    // one too, kept hidden.
    if (::IsWindowVisible(hWnd) && lstrcmpA(cls, "#32770") == 0 &&
        ::FindWindowExA(hWnd, NULL, "SysTabControl32", NULL) != NULL) {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

void SendButton(DWORD dwFlags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = dwFlags;
    ::SendInput(1, &in, sizeof in);
}

} // namespace

int CWizardTestApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    m_boxes.push_back({nIDPrompt, lpszPrompt, nType});
    return IDOK;
}

CWizardTestApp& TestApp()
{
    return theApp;
}

HWND FindShowingSheet()
{
    HWND hSheet = NULL;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindSheetProc, (LPARAM)&hSheet);
    return hSheet;
}

CPropertyPage* CurrentPage(HWND hSheet)
{
    if (hSheet == NULL)
        return nullptr;
    HWND hPage = (HWND)::SendMessage(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0);
    // FromHandlePermanent gives only objects MFC already holds for the handle, and the cast turns
    // one that is no property page into null.
    return dynamic_cast<CPropertyPage*>(CWnd::FromHandlePermanent(hPage));
}

UINT CurrentPageId()
{
    CPropertyPage* pPage = CurrentPage(FindShowingSheet());
    // A page's template id is its resource name.
    return pPage != nullptr ? (UINT)(UINT_PTR)pPage->m_psp.pszTemplate : 0;
}

HWND PageControl(int nID)
{
    CPropertyPage* pPage = CurrentPage(FindShowingSheet());
    return pPage != nullptr ? ::GetDlgItem(pPage->m_hWnd, nID) : NULL;
}

HWND SheetButton(int nID)
{
    return ::GetDlgItem(FindShowingSheet(), nID);
}

// The place is relative to the sheet's client area; an absent button gives an empty rectangle at
// 0, 0.
CRect ButtonPlace(int nID)
{
    CRect rect(0, 0, 0, 0);
    HWND hButton = SheetButton(nID);
    if (hButton != NULL) {
        ::GetWindowRect(hButton, &rect);
        ::MapWindowPoints(NULL, FindShowingSheet(), (POINT*)&rect, 2);
    }
    return rect;
}

std::string WindowText(HWND hWnd)
{
    char text[512] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Sends real input to whatever lies under the cursor. It is only queued here, so the sheet handles
// it after the current step has returned to the message loop.
void ClickAt(CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    SendButton(MOUSEEVENTF_LEFTDOWN);
    SendButton(MOUSEEVENTF_LEFTUP);
}

namespace {

bool ClickWindow(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindowVisible(hWnd))
        return false;
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    // Left of the middle for radio buttons and check boxes: on the box.
    char cls[32] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    // The low four bits hold the button type. A radio button reaching from x 100 to 300 is clicked
    // at 106, a push button of that size at 200.
    LONG style = ::GetWindowLong(hWnd, GWL_STYLE) & 0x0F;
    bool bBox = lstrcmpiA(cls, "Button") == 0 && style != BS_PUSHBUTTON && style != BS_DEFPUSHBUTTON;
    ClickAt(CPoint(bBox ? rect.left + 6 : rect.CenterPoint().x, rect.CenterPoint().y));
    return true;
}

} // namespace

SheetDriver& SheetDriver::Do(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

SheetDriver& SheetDriver::Then(std::function<void()> action)
{
    // Reports success whatever happens, so the action runs exactly once; a condition that has to
    // be waited for belongs in Do.
    return Do([action] {
        action();
        return true;
    });
}

SheetDriver& SheetDriver::ClickButton(int nID)
{
    return Do([nID] { return ClickWindow(SheetButton(nID)); });
}

SheetDriver& SheetDriver::ClickControl(int nID)
{
    return Do([nID] { return ClickWindow(PageControl(nID)); });
}

SheetDriver& SheetDriver::Key(WORD vk)
{
    return Then([vk] {
        INPUT in[2] = {};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wVk = in[1].ki.wVk = vk;
        in[1].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(2, in, sizeof in[0]);
    });
}

SheetDriver& SheetDriver::SetText(int nID, const char* text)
{
    // Copied because the step runs after the caller's pointer may have gone.
    std::string value = text;
    return Do([nID, value] {
        HWND hControl = PageControl(nID);
        if (hControl == NULL)
            return false;
        ::SetWindowTextA(hControl, value.c_str());
        return true;
    });
}

SheetDriver& SheetDriver::WaitPage(UINT nPageId)
{
    return Do([nPageId] { return CurrentPageId() == nPageId; });
}

SheetDriver& SheetDriver::Shot(const char* name)
{
    std::string file = name;
    return Then([file] { SaveWindowPicture(FindShowingSheet(), file.c_str()); });
}

void CALLBACK SheetDriver::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_pDriver != nullptr)
        g_pDriver->Tick();
}

void SheetDriver::Tick()
{
    HWND hSheet = FindShowingSheet();
    // After the last step the sheet gets ten more ticks to close by itself. At the eleventh, about
    // 660 ms, or past the deadline, Cancel is pressed so that the modal call returns.
    if (::GetTickCount() > m_dwDeadline || (m_nNext >= m_steps.size() && ++m_nIdle > 10)) {
        if (hSheet != NULL)
            ::SendMessage(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return;
    }
    if (hSheet == NULL || m_nNext >= m_steps.size())
        return;
    // A step that returns false is tried again at the next tick, which is how steps wait for a
    // page or a box.
    if (m_steps[m_nNext]())
        ++m_nNext;
}

bool SheetDriver::Run(const std::function<void()>& modal, DWORD dwTimeoutMs)
{
    m_nNext = 0;
    m_nIdle = 0;
    m_dwDeadline = ::GetTickCount() + dwTimeoutMs;
    g_pDriver = this;
    UINT_PTR timer = ::SetTimer(NULL, 0, kTickMs, OnTimer);
    modal();
    ::KillTimer(NULL, timer);
    g_pDriver = nullptr;
    // False when time ran out or the sheet closed before the last step was done.
    return m_nNext == m_steps.size();
}

void SaveWindowPicture(HWND hWnd, const char* name)
{
    if (hWnd == NULL)
        return;
    ::RedrawWindow(hWnd, NULL, NULL, RDW_ALLCHILDREN | RDW_UPDATENOW);
    SaveScreenshot(hWnd, (std::string(name) + ".bmp").c_str());
}

// Tabs count from 0. The item's rectangle comes in the tab control's coordinates and is mapped to
// the screen for the click.
SheetDriver::Step ClickTab(int nTab)
{
    return [nTab] {
        HWND hTab = ::FindWindowExA(FindShowingSheet(), NULL, "SysTabControl32", NULL);
        RECT rect;
        if (hTab == NULL || !::SendMessage(hTab, TCM_GETITEMRECT, nTab, (LPARAM)&rect))
            return false;
        ::MapWindowPoints(hTab, NULL, (POINT*)&rect, 2);
        ClickAt(CRect(rect).CenterPoint());
        return true;
    };
}
