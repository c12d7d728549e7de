// Go To Page and Zoom on their real templates: what they accept and refuse,
// the messages they give, the locale's separator, and a Zoom dialog run
// modally with typed text and real clicks.
#include "GotoPageDlg.h"
#include "TestViewerApp.h"
#include "ZoomDlg.h"
#include "resources/AppResources.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Two tests create their dialog modeless and push text through UpdateData(TRUE), which validates
// it as the OK button would, without a message loop of their own. TestApp().boxes collects the
// message texts, so refusals can be counted and read. The locale test calls the parsing and
// formatting functions directly. DoModal blocks its caller, so the modal test is driven by a timer
// that moves g_script on by at most one step per tick and waits for the dialog or the message
// before continuing.
struct Entry
{
    const char* text;
    bool accepted;
};

TEST(SmallDialogsTest, GoToPageTakesOneToTheLastPage)
{
    CGotoPageDlg dlg;
    dlg.m_nPage = 3;
    dlg.m_nMaxPage = 5;
    ASSERT_TRUE(dlg.Create(IDD_GOTO_PAGE));
    CString shown;
    dlg.GetDlgItemText(IDC_GOTO_PAGE, shown);
    EXPECT_EQ(CString("3"), shown);
    for (Entry e : { Entry{ "1", true }, Entry{ "5", true }, Entry{ "0", false }, Entry{ "6", false },
                     Entry{ "abc", false }, Entry{ "-1", false } })
    {
        // Cleared for each entry, so a refusal must give exactly one box and an accepted text
        // none.
        TestApp().boxes.clear();
        dlg.SetDlgItemText(IDC_GOTO_PAGE, e.text);
        EXPECT_EQ(e.accepted, dlg.UpdateData(TRUE) != FALSE) << e.text;
        EXPECT_EQ(e.accepted ? 0u : 1u, TestApp().boxes.size()) << e.text;
        if (e.accepted)
        {
            EXPECT_EQ(atoi(e.text), dlg.m_nPage);
        }
    }
    TestApp().boxes.clear();
    dlg.SetDlgItemText(IDC_GOTO_PAGE, "9");
    dlg.UpdateData(TRUE);
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Please enter an integer between 1 and 5.", TestApp().boxes[0]);
    dlg.DestroyWindow();
}

TEST(SmallDialogsTest, ZoomTakesOneToTwoHundredPercent)
{
    CZoomDlg dlg;
    dlg.m_strZoom = CZoomDlg::FormatZoom(CZoomRatio(1, 8));
    ASSERT_TRUE(dlg.Create(IDD_ZOOM));
    CString shown;
    dlg.GetDlgItemText(IDC_ZOOM, shown);
    EXPECT_EQ(CString("12.5%"), shown);
    // The limits apply to the percentage, so 0.5 and 250 are refused although they are numbers. A
    // blank may stand before the percent sign but not after it.
    for (Entry e : { Entry{ "1", true }, Entry{ "200", true }, Entry{ "0.5", false }, Entry{ "250", false },
                     Entry{ "6.25 %", true }, Entry{ "50% ", false }, Entry{ "fifty", false } })
    {
        TestApp().boxes.clear();
        dlg.SetDlgItemText(IDC_ZOOM, e.text);
        EXPECT_EQ(e.accepted, dlg.UpdateData(TRUE) != FALSE) << e.text;
        ASSERT_EQ(e.accepted ? 0u : 1u, TestApp().boxes.size()) << e.text;
        if (!e.accepted)
        {
            EXPECT_EQ("Please enter a number between 1 and 200.", TestApp().boxes[0]);
            EXPECT_EQ(dlg.GetDlgItem(IDC_ZOOM)->m_hWnd, ::GetFocus());   // back on the edit
        }
    }
    dlg.DestroyWindow();
}

TEST(SmallDialogsTest, TheDecimalSeparatorIsTheLocalesAtEachCall)
{
    char saved[16] = "";
    // This setting belongs to the user and outlives the process, so it is read first and put back
    // before the checks. Where there was none, passing nullptr removes the key again.
    BOOL bHadOne = ::GetProfileString("intl", "sDecimal", "", saved, sizeof saved) > 0;
    ::WriteProfileString("intl", "sDecimal", ",");
    CZoomRatio zoom;
    BOOL bParsed = CZoomDlg::ParseZoom("12,5 %", zoom);
    CString text = CZoomDlg::FormatZoom(CZoomRatio(1, 16));
    ::WriteProfileString("intl", "sDecimal", bHadOne ? saved : nullptr);

    EXPECT_TRUE(bParsed);
    // The digits without the separator form the numerator, and each decimal place multiplies the
    // denominator of 100 by ten: 12,5 percent is 125/1000.
    EXPECT_EQ(125, zoom.m_nNum);
    EXPECT_EQ(1000, zoom.m_nDen);
    EXPECT_EQ(CString("6,25%"), text);
    EXPECT_EQ(CString("6.25%"), CZoomDlg::FormatZoom(CZoomRatio(1, 16)));
}

// Typed into a modal Zoom dialog from a timer on the dialog's own thread:
// 250 and OK (refused, the dialog stays), then 150 and OK.
struct ModalScript
{
    int nStep = 0;
    int nWait = 0;
    size_t nBoxesBefore = 0;
    HWND hDlg = nullptr;
    bool bGaveUp = false;
};
// A timer callback receives no pointer of the caller's, so the script's state has to be global.
// The test resets it before starting the timer.
ModalScript g_script;

void TypeDigits(const char* digits)
{
    // The virtual-key codes of 0 to 9 equal their character codes, so the cast works for digits
    // only.
    for (const char* p = digits; *p != '\0'; ++p)
        PressKey((WORD)*p);
}

void CALLBACK ZoomScriptTick(HWND, UINT, UINT_PTR, DWORD)
{
    ModalScript& s = g_script;
    if (++s.nWait > 200)    // ten seconds: end the dialog rather than hang
    {
        s.bGaveUp = true;
        if (s.hDlg != nullptr)
            ::PostMessage(s.hDlg, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    switch (s.nStep)
    {
    case 0:
        s.hDlg = ::FindWindow(nullptr, "Zoom");
        // Keystrokes go to the active window. Until the dialog is visible and active, this step
        // repeats on each tick.
        if (s.hDlg != nullptr && ::IsWindowVisible(s.hDlg) && ::GetActiveWindow() == s.hDlg)
            ++s.nStep;
        break;
    case 1:
        TypeDigits("250");
        ++s.nStep;
        break;
    case 2:
        // Counted before the click, so that step 3 can see the refusal as one more box.
        s.nBoxesBefore = TestApp().boxes.size();
        ClickAt(CentreOf(::GetDlgItem(s.hDlg, IDOK)));
        ++s.nStep;
        break;
    case 3:
        if (TestApp().boxes.size() > s.nBoxesBefore)
            ++s.nStep;
        break;
    case 4:
        // These digits must replace the refused 250, not follow it. The final text "150" shows
        // that they do.
        TypeDigits("150");
        ++s.nStep;
        break;
    case 5:
        ClickAt(CentreOf(::GetDlgItem(s.hDlg, IDOK)));
        ++s.nStep;
        break;
    default:
        break;
    }
}

TEST(SmallDialogsTest, AModalZoomDialogDrivenByTheKeyboardAndMouse)
{
    TestApp().boxes.clear();
    g_script = ModalScript();
    CZoomDlg dlg;
    dlg.m_strZoom = "100%";
    // A timer without a window posts to this thread's queue, and the dialog's modal loop
    // dispatches it. It must be started before DoModal, which returns only when the dialog ends.
    UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, ZoomScriptTick);
    INT_PTR nResult = dlg.DoModal();
    ::KillTimer(nullptr, nTimer);

    EXPECT_FALSE(g_script.bGaveUp) << "stopped at step " << g_script.nStep;
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(CString("150"), dlg.m_strZoom);
    ASSERT_EQ(1u, TestApp().boxes.size());
    EXPECT_EQ("Please enter a number between 1 and 200.", TestApp().boxes[0]);
    CZoomRatio zoom;
    ASSERT_TRUE(CZoomDlg::ParseZoom(dlg.m_strZoom, zoom));
    EXPECT_EQ(150, zoom.m_nNum);
    // The ratio is not reduced: 150 percent stays 150/100, not 3/2.
    EXPECT_EQ(100, zoom.m_nDen);
}
}
