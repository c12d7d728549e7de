/*
 * Drives the settings sheet through real clicks and checks what it leaves in a
 * CCallManagerSettings. The fixture fills one settings object with known values; each test queues
 * steps on a SheetDriver and hands it to the fixture's Run, which opens the sheet and blocks until
 * it closes. Steps read the controls while the sheet is up, and the object is compared after Run
 * returns. Refused input is counted through the message boxes the test application records, so the
 * fixture clears that record first.
 */
#include "SettingsSheet.h"
#include "WizardTestApp.h"
#include "resources/WizardResource.h"

#include <gtest/gtest.h>

namespace {

class SettingsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp().m_boxes.clear();
        s.m_strComputerName = "HERE";
        s.m_bFullScreen = 1;
        s.m_bScaleHostImage = 0;
        s.m_nShortcutKeysDest = 2;
        s.m_nRedialAttempts = 3;
        s.m_nRedialDelay = 30;
        s.m_nMaxSearchTime = 60;
        s.m_nBitmapCache = 5;
        s.m_nCachedFonts = 15;
        s.m_nTextQuality = 1;
        s.m_nDataCompression = 0;
    }
    // A script that stalls fails here with its step number, but the sheet's own result is still
    // returned for the caller to judge.
    BOOL Run(SheetDriver& drive, UINT nPage)
    {
        BOOL bOK = FALSE;
        EXPECT_TRUE(drive.Run([&] { bOK = DoSettingsSheet(NULL, s, nPage); })) << "stopped at step " << drive.StepsDone();
        return bOK;
    }
    CCallManagerSettings s;
};

TEST_F(SettingsSheet, OpensAtThePageAsked)
{
    // 999 is no page of this sheet, and the general page opens instead.
    struct Case {
        UINT asked, shown;
    } cases[] = {{IDD_GEN_OPTIONS, IDD_GEN_OPTIONS}, {IDD_CONNECT_OPTIONS, IDD_CONNECT_OPTIONS},
                 {IDD_PERFORMANCE_OPTIONS, IDD_PERFORMANCE_OPTIONS}, {999, IDD_GEN_OPTIONS}};
    for (const Case& c : cases) {
        SheetDriver drive;
        drive.WaitPage(c.shown).ClickButton(IDCANCEL);
        EXPECT_FALSE(Run(drive, c.asked)) << c.asked;
    }
}

TEST_F(SettingsSheet, OKTakesEveryPageAfterTheRangeChecks)
{
    SheetDriver drive;
    drive.WaitPage(IDD_GEN_OPTIONS).Shot("settings-805-general")
        .Then([] {
            EXPECT_EQ("HERE", WindowText(PageControl(IDC_NAME_EDIT)));
            EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_KEYS_HERE), BM_GETCHECK, 0, 0));
            EXPECT_FALSE(::IsWindowEnabled(SheetButton(ID_APPLY_NOW)));
        })
        .SetText(IDC_NAME_EDIT, "THERE").ClickControl(IDC_GEN_CHECK2)
        .Do(ClickTab(1)).WaitPage(IDD_CONNECT_OPTIONS)
        .SetText(IDC_REDIAL_DELAY, "1000").SetText(IDC_SEARCH_TIME, "5000")
        .ClickButton(IDOK).Do([] { return TestApp().m_boxes.size() == 1; })
        .Then([] {
            // The delay of 1000 is one above the limit named in the box, and the focus goes to the
            // field that broke it.
            EXPECT_NE(std::string::npos, TestApp().m_boxes[0].text.find("999"));
            EXPECT_EQ(PageControl(IDC_REDIAL_DELAY), ::GetFocus());
        })
        // a tab change is refused the same way
        .Do(ClickTab(2)).Do([] { return TestApp().m_boxes.size() == 2; })
        .Then([] { EXPECT_EQ(IDD_CONNECT_OPTIONS, CurrentPageId()); })
        .SetText(IDC_SEARCH_TIME, "-5").SetText(IDC_REDIAL_DELAY, "999")
        .ClickButton(IDOK).Do([] { return TestApp().m_boxes.size() == 3; })
        .SetText(IDC_SEARCH_TIME, "5000")
        .Do([] {
            // With the delay at 999, a click in the upper half of the spin control hits its up
            // arrow and the value wraps to 0. For a control 20 high the click lands 5 below its
            // top.
            CRect rect;
            ::GetWindowRect(PageControl(IDC_REDIAL_DELAY_SPIN), &rect);
            ClickAt(CPoint(rect.CenterPoint().x, rect.top + rect.Height() / 4));
            return true;
        })
        .Do([] { return WindowText(PageControl(IDC_REDIAL_DELAY)) == "0"; })
        .Shot("settings-800-connect")
        .Do(ClickTab(2)).WaitPage(IDD_PERFORMANCE_OPTIONS).Shot("settings-813-performance")
        .Then([] {
            // The stored numbers are list positions, not amounts: 5 shows as 4096K and 15 as 16.
            EXPECT_EQ("4096K", WindowText(PageControl(IDC_BITMAP_CACHE)));
            EXPECT_EQ("16", WindowText(PageControl(IDC_FONT_CACHE)));
            EXPECT_EQ("Medium", WindowText(PageControl(IDC_TEXT_QUALITY)));
            ::SendMessage(PageControl(IDC_DATA_COMPRESSION), CB_SETCURSEL, 3, 0);
        })
        .ClickButton(IDOK);
    // Asking for page 0 opens the general page, where the script begins.
    EXPECT_TRUE(Run(drive, 0));
    // Three refusals: OK and the tab change with a delay of 1000, then OK with a search time of
    // -5. The final OK raises none.
    EXPECT_EQ(3u, TestApp().m_boxes.size());
    EXPECT_STREQ("THERE", s.m_strComputerName);
    EXPECT_EQ(1u, s.m_bScaleHostImage);
    EXPECT_EQ(0u, s.m_nShortcutKeysDest);   // 2 showed the second radio
    EXPECT_EQ(0u, s.m_nRedialDelay);
    EXPECT_EQ(5000u, s.m_nMaxSearchTime);
    EXPECT_EQ(3u, s.m_nDataCompression);
    EXPECT_EQ(5u, s.m_nBitmapCache);
}

TEST_F(SettingsSheet, CancelAfterChangingEveryPageChangesNothing)
{
    // A copy taken before the run, since the sheet works on s itself.
    CCallManagerSettings before = s;
    SheetDriver drive;
    drive.WaitPage(IDD_GEN_OPTIONS).SetText(IDC_NAME_EDIT, "X").ClickControl(IDC_GEN_CHECK1).ClickControl(IDC_KEYS_TO_HOST)
        .Do(ClickTab(1)).WaitPage(IDD_CONNECT_OPTIONS).SetText(IDC_REDIAL_ATTEMPTS, "7")
        .Do(ClickTab(2)).WaitPage(IDD_PERFORMANCE_OPTIONS)
        .Then([] { ::SendMessage(PageControl(IDC_TEXT_QUALITY), CB_SETCURSEL, 2, 0); })
        .ClickButton(IDCANCEL);
    EXPECT_FALSE(Run(drive, 0));
    EXPECT_STREQ(before.m_strComputerName, s.m_strComputerName);
    EXPECT_EQ(before.m_bFullScreen, s.m_bFullScreen);
    EXPECT_EQ(before.m_nShortcutKeysDest, s.m_nShortcutKeysDest);
    EXPECT_EQ(before.m_nRedialAttempts, s.m_nRedialAttempts);
    EXPECT_EQ(before.m_nTextQuality, s.m_nTextQuality);
}

} // namespace
