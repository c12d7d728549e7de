/*
 * Runs small wizards and sheets built from bare template pages to check how the sheet classes move
 * between pages and lay out, show and label their buttons. CTestWizPage supplies the page
 * behaviour, a chosen next page or a refusal to be left, and a SheetDriver presses the buttons
 * while DoModal blocks. Two tests share g_home: one measures where Back and Next stand without
 * sliding, and the one with Finish allowed compares its own places with that, so their order
 * matters.
 */
#include "MyPropertySheet.h"
#include "WizardPage.h"
#include "WizardSheet.h"
#include "WizardTestApp.h"
#include "resources/WizardResource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page that goes where it is told and can refuse to be left.
class CTestWizPage : public CWizardPage {
public:
    explicit CTestWizPage(UINT nID) : CWizardPage(nID) {}
    // MFC reads 0 as the page next in order and a template id as the page to jump to.
    LRESULT OnWizardNext() override { return m_nNext; }
    BOOL OnKillActive() override
    {
        // Each refused attempt uses up one refusal, so a script can tell from the count reaching 0
        // that its click has been handled.
        if (m_nRefusals > 0) {
            --m_nRefusals;
            return FALSE;
        }
        return CWizardPage::OnKillActive();
    }
    LRESULT m_nNext = 0;
    int m_nRefusals = 0;
};

// Any four resource pages will do; these are the configuration wizard's.
const UINT kA = IDD_CFG_START, kB = IDD_CFG_COMPUTER_NAME, kC = IDD_CFG_FULL_SCREEN, kD = IDD_CFG_SCALE_SCREEN;

// Where Back and Next stand when nothing slid them (measured by the test
// without Finish, which runs first).
struct {
    // -1 means not yet measured, so the test with Finish allowed needs the measuring one to have
    // run in the same process.
    int back = -1, finish = -1;
} g_home;

bool Shows(int nID)
{
    HWND h = SheetButton(nID);
    return h != NULL && ::IsWindowVisible(h);
}

// Both conditions are needed: a hidden button can still be enabled, and a greyed one is still
// visible.
bool Usable(int nID)
{
    return Shows(nID) && ::IsWindowEnabled(SheetButton(nID));
}

TEST(WizardFramework, BackAfterASkipAndAfterARefusedBackReturnsToThePageCameFrom)
{
    CWizardSheet sheet(_T("Wizard"));
    CTestWizPage a(kA), b(kB), c(kC), d(kD);
    a.m_nNext = kC;   // skips B
    for (CTestWizPage* p : {&a, &b, &c, &d})
        sheet.AddPage(p);
    // Collects the page showing after the refusal; it is compared once DoModal has returned.
    std::vector<UINT> shown;
    SheetDriver drive;
    drive.WaitPage(kA).ClickButton(ID_WIZNEXT).WaitPage(kC)
        .ClickButton(ID_WIZBACK).WaitPage(kA)
        // A -> C by the skip, C -> D; C refuses one Back, then D, Back, Back.
        .ClickButton(ID_WIZNEXT).WaitPage(kC)
        .Then([&] { c.m_nRefusals = 1; })
        .ClickButton(ID_WIZBACK)
        .Do([&] { return c.m_nRefusals == 0; })
        .Then([&] { shown.push_back(CurrentPageId()); })
        .ClickButton(ID_WIZNEXT).WaitPage(kD)
        .ClickButton(ID_WIZBACK).WaitPage(kC)
        .ClickButton(ID_WIZBACK).WaitPage(kA)
        .Then([&] {
            // Going back from C cut it off and left A alone. A failed ASSERT returns from this
            // lambda only, so the script still goes on to Cancel.
            ASSERT_EQ(1, sheet.GetHistory().GetSize());
            EXPECT_EQ(kA, sheet.GetHistory()[0]);
        })
        .ClickButton(IDCANCEL);
    INT_PTR result = 0;
    EXPECT_TRUE(drive.Run([&] { result = sheet.DoModal(); })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(std::vector<UINT>{kC}, shown);   // the refused Back stayed
}

TEST(WizardFramework, WithoutFinishAllowedNextAndBackStayHomeAndFinishIsOff)
{
    CWizardSheet sheet(_T("Wizard"));
    CTestWizPage a(kA), b(kB), c(kC);
    for (CTestWizPage* p : {&a, &b, &c})
        sheet.AddPage(p);
    SheetDriver drive;
    drive.WaitPage(kA).ClickButton(ID_WIZNEXT).WaitPage(kB)
        .Then([] {
            EXPECT_TRUE(Usable(ID_WIZBACK));
            EXPECT_TRUE(Usable(ID_WIZNEXT));
            EXPECT_FALSE(Usable(ID_WIZFINISH));
            // Places are in the sheet's client coordinates, so they can be compared with those of
            // a sheet opened later elsewhere on the screen.
            g_home.back = ButtonPlace(ID_WIZBACK).left;
            g_home.finish = ButtonPlace(ID_WIZNEXT).left;
            // the system's layout: Finish in Next's place
            EXPECT_EQ(g_home.finish, ButtonPlace(ID_WIZFINISH).left);
            // Back and Next touch: a Back at 100 that is 75 wide puts Next at 175.
            EXPECT_EQ(g_home.back + ButtonPlace(ID_WIZBACK).Width(), g_home.finish);
        })
        .ClickButton(IDCANCEL);
    EXPECT_TRUE(drive.Run([&] { sheet.DoModal(); })) << "stopped at step " << drive.StepsDone();
}

TEST(WizardFramework, ButtonsByPlaceWithFinishAllowedStandApartAndComeHomeOnTheLastPage)
{
    CWizardSheet sheet(_T("Wizard"));
    sheet.SetFinishAllowed(TRUE);
    CTestWizPage a(kA), b(kB), c(kC);
    for (CTestWizPage* p : {&a, &b, &c})
        sheet.AddPage(p);
    SheetDriver drive;
    drive.WaitPage(kA)
        .Then([] {
            // The first page has nothing to go back to; a hidden and a greyed Back both count as
            // not usable.
            EXPECT_FALSE(Usable(ID_WIZBACK));
            EXPECT_TRUE(Usable(ID_WIZNEXT));
            EXPECT_TRUE(Usable(ID_WIZFINISH));
        })
        .ClickButton(ID_WIZNEXT).WaitPage(kB)
        .Shot("framework-middle-finish-allowed")
        .Then([] {
            int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL};
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(Usable(ids[i])) << ids[i];
                // Starting j behind i checks each of the six pairs once. Rectangles that only
                // share an edge do not count as overlapping.
                for (int j = i + 1; j < 4; ++j) {
                    CRect overlap;
                    EXPECT_FALSE(overlap.IntersectRect(ButtonPlace(ids[i]), ButtonPlace(ids[j])))
                        << ids[i] << " and " << ids[j];
                }
            }
            // Back, Next, Finish, Cancel from left to right, Finish at home.
            EXPECT_LT(ButtonPlace(ID_WIZBACK).left, ButtonPlace(ID_WIZNEXT).left);
            EXPECT_LT(ButtonPlace(ID_WIZNEXT).left, ButtonPlace(ID_WIZFINISH).left);
            EXPECT_LT(ButtonPlace(ID_WIZFINISH).left, ButtonPlace(IDCANCEL).left);
            // Finish keeps the place it has in the system's layout, so it is Next and Back that
            // move left to make room.
            EXPECT_EQ(g_home.finish, ButtonPlace(ID_WIZFINISH).left);
        })
        .ClickButton(ID_WIZNEXT).WaitPage(kC)
        .Shot("framework-last-page")
        .Then([] {
            EXPECT_TRUE(Usable(ID_WIZBACK));
            EXPECT_TRUE(Usable(ID_WIZFINISH));
            // Shows rather than Usable: a greyed Next would not do here, it has to be hidden
            // because Finish now stands beside Back.
            EXPECT_FALSE(Shows(ID_WIZNEXT));
            EXPECT_EQ(g_home.back, ButtonPlace(ID_WIZBACK).left);
            EXPECT_EQ(g_home.finish, ButtonPlace(ID_WIZFINISH).left);
            // With Next gone the gap closes and Back's right edge meets Finish again.
            EXPECT_EQ(ButtonPlace(ID_WIZBACK).right, ButtonPlace(ID_WIZFINISH).left);
        })
        .ClickButton(ID_WIZFINISH);
    INT_PTR result = 0;
    EXPECT_TRUE(drive.Run([&] { result = sheet.DoModal(); })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(ID_WIZFINISH, result);
}

TEST(WizardFramework, OnePageWizardOffersOnlyFinishAndRelabelsItsButtons)
{
    CWizardSheet sheet(_T("Wizard"));
    CTestWizPage a(kA);
    sheet.AddPage(&a);
    SheetDriver drive;
    drive.WaitPage(kA)
        .Shot("framework-one-page")
        .Then([] {
            // The single page is first and last at once, so neither Back nor Next has a target.
            EXPECT_FALSE(Usable(ID_WIZBACK));
            EXPECT_FALSE(Usable(ID_WIZNEXT));
            EXPECT_TRUE(Usable(ID_WIZFINISH));
            EXPECT_EQ("&Finish", WindowText(SheetButton(ID_WIZFINISH)));
            EXPECT_EQ("&Cancel", WindowText(SheetButton(IDCANCEL)));
            EXPECT_EQ("&Next >", WindowText(SheetButton(ID_WIZNEXT)));
            // Yields NULL both when there is no Help button and when it is hidden, so either
            // passes.
            EXPECT_EQ(NULL, SheetButton(ID_HELP) != NULL && ::IsWindowVisible(SheetButton(ID_HELP)) ? SheetButton(ID_HELP) : NULL);
        })
        .ClickButton(ID_WIZFINISH);
    INT_PTR result = 0;
    EXPECT_TRUE(drive.Run([&] { result = sheet.DoModal(); })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(ID_WIZFINISH, result);
}

TEST(WizardFramework, SheetWithOKDisabledStillEndsByCancel)
{
    CMyPropertySheet sheet(_T("Sheet"));
    // The sheet has no window yet, so the request has to be remembered until the button exists.
    sheet.DisableOK();
    CPropertyPage page(kB);
    sheet.AddPage(&page);
    SheetDriver drive;
    drive.Do([] { return SheetButton(IDOK) != NULL; })
        .Shot("framework-ok-disabled")
        .Then([] {
            // ClickWindow asks only whether a button is visible, so the click below is really sent
            // to the greyed OK; the step after it then finds the sheet still open.
            EXPECT_FALSE(::IsWindowEnabled(SheetButton(IDOK)));
            EXPECT_EQ("&OK", WindowText(SheetButton(IDOK)));
            EXPECT_EQ("&Cancel", WindowText(SheetButton(IDCANCEL)));
            EXPECT_EQ("&Apply", WindowText(SheetButton(ID_APPLY_NOW)));
        })
        .ClickButton(IDOK)   // a click on a greyed button does nothing
        .Do([] { return FindShowingSheet() != NULL; })
        .ClickButton(IDCANCEL);
    INT_PTR result = 0;
    EXPECT_TRUE(drive.Run([&] { result = sheet.DoModal(); })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(IDCANCEL, result);
}

TEST(WizardFramework, AButtonLabelOnlyFromAStringThatLoads)
{
    CWizardSheet sheet(_T("Wizard"));
    CTestWizPage a(kA);
    sheet.AddPage(&a);
    SheetDriver drive;
    drive.WaitPage(kA)
        .Then([&] {
            HWND hBack = SheetButton(ID_WIZBACK);
            std::string before = WindowText(hBack);
            // Without this, two empty texts would satisfy the comparison below.
            EXPECT_FALSE(before.empty());
            LabelSheetButton(&sheet, ID_WIZBACK, 9999);   // no such string
            EXPECT_EQ(before, WindowText(hBack));
            // Nothing is compared here: the call has to return quietly when the sheet has no such
            // button.
            LabelSheetButton(&sheet, 4321, IDS_SHEET_OK);  // no such button
        })
        .ClickButton(IDCANCEL);
    EXPECT_TRUE(drive.Run([&] { sheet.DoModal(); })) << "stopped at step " << drive.StepsDone();
}

} // namespace
