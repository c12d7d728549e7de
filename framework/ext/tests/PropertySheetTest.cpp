/*
 * Drives real property sheets and wizards through a user's actions, then checks pages, buttons,
 * results and stored values. DoModal blocks its caller, so the modal tests queue steps in a
 * SheetScript, whose timer runs them from inside the sheet's own message loop; the modeless tests
 * act directly and let messages through with PumpUntil. Wizard pages append their callbacks to one
 * log string, so a single comparison checks the order of calls. Number pages carry a range-checked
 * value and count their applies. The script and the log are reached through globals, so only one
 * of each can be in use at a time.
 */
#include "PropertySheet.h"
#include "TestApp.h"
#include "resources/ExtTestResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Plays a user's actions on a running sheet, one per timer tick, once the
// sheet shows. Each step returns false to be tried again at the next tick.
class SheetScript {
public:
    // A timer without a window hands its callback no user data, so Tick finds the script through
    // s_pCurrent. A second script alive at the same time would take over the first one's ticks.
    explicit SheetScript(CPropertySheet* pSheet) : m_pSheet(pSheet) { s_pCurrent = this; }
    ~SheetScript()
    {
        // The ticks must stop before the script goes. The tests declare the script after the
        // sheet, so it is also destroyed before the sheet that Tick reads.
        if (m_timer != 0)
            ::KillTimer(NULL, m_timer);
        s_pCurrent = NULL;
    }
    void Add(std::function<bool(CPropertySheet*)> step) { m_steps.push_back(step); }
    // With no window given, SetTimer makes up a new id and returns it, and KillTimer needs that
    // one. Ticks arrive as WM_TIMER through the thread's queue, so no step runs until DoModal
    // pumps messages.
    void Start() { m_timer = ::SetTimer(NULL, 0, 60, Tick); }
    size_t Done() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        SheetScript* p = s_pCurrent;
        // Start comes before DoModal makes the window, so early ticks find none; they leave the
        // script where it is.
        if (p == NULL || p->m_pSheet->m_hWnd == NULL || !p->m_pSheet->IsWindowVisible())
            return;
        // m_next moves on only after the step has returned, so a step must not pump messages
        // itself, or another tick could run the same step again. A step that returns false changes
        // nothing, because the second branch also needs the steps to be used up.
        if (p->m_next < p->m_steps.size() && p->m_steps[p->m_next](p->m_pSheet))
            ++p->m_next;
        // A script that is out of steps cancels, so no run waits forever.
        else if (p->m_next >= p->m_steps.size() && ++p->m_idle > 20)
            p->m_pSheet->PressButton(PSBTN_CANCEL);
    }
    static SheetScript* s_pCurrent;
    CPropertySheet* m_pSheet;
    std::vector<std::function<bool(CPropertySheet*)>> m_steps;
    size_t m_next = 0;
    int m_idle = 0;
    UINT_PTR m_timer = 0;
};
SheetScript* SheetScript::s_pCurrent = NULL;

// Points at the running test's string. While it is NULL, Log drops the text, so pages can also be
// used without recording.
std::string* g_pLog = NULL;
void Log(const std::string& s)
{
    if (g_pLog != NULL)
        *g_pLog += s + "/";
}

class CWizPage : public CPropertyPage {
public:
    CWizPage(UINT nID, char name) : CPropertyPage(nID), m_name(name) {}
    BOOL OnSetActive() override
    {
        Log(std::string("set") + m_name);
        CPropertySheet* pSheet = GetSheet();
        int i = pSheet->GetPageIndex(this);
        // With three pages, A gets Next, B gets Back and Next, and C gets Back and Finish. The
        // last page is the one whose index is the count less one.
        pSheet->SetWizardButtons(i == 0 ? PSWIZB_NEXT : i == pSheet->GetPageCount() - 1 ? PSWIZB_BACK | PSWIZB_FINISH
                                                                                         : PSWIZB_BACK | PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        Log(std::string("kill") + m_name);
        // A count, not a flag: 1 refuses the first attempt and lets the second through, so a test
        // can see the page stay and then leave.
        if (m_nRefuseLeave > 0) {
            --m_nRefuseLeave;
            return FALSE;
        }
        return CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardNext() override
    {
        Log(std::string("next") + m_name);
        // 0 leaves the choice to the sheet, which goes on to the following page; a page's dialog
        // id, as A returns in the test below, jumps straight to that page.
        return m_nextId;
    }
    LRESULT OnWizardBack() override
    {
        Log(std::string("back") + m_name);
        return 0;
    }
    BOOL OnWizardFinish() override
    {
        Log(std::string("finish") + m_name);
        if (m_nRefuseFinish > 0) {
            --m_nRefuseFinish;
            return FALSE;
        }
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // Enter in the first field moves on to the second, as a logon page does.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pMsg->hwnd == ::GetDlgItem(m_hWnd, IDC_VALUE)) {
            ::SetFocus(::GetDlgItem(m_hWnd, 1002));
            Log(std::string("enter") + m_name);
            // TRUE marks the key as handled, so it goes no further and cannot also press the
            // sheet's default button.
            return TRUE;
        }
        return CPropertyPage::PreTranslateMessage(pMsg);
    }
    char m_name;
    LRESULT m_nextId = 0;
    int m_nRefuseLeave = 0;
    int m_nRefuseFinish = 0;
};

// Returns true whatever the sheet makes of the button, so a step ends after one press. Written
// behind "Showing(...) &&", the press waits until that page is current.
bool Press(CPropertySheet* pSheet, int button)
{
    pSheet->PressButton(button);
    return true;
}

// True once the given page is the sheet's current one.
bool Showing(CPropertySheet* pSheet, int nPage, std::vector<int>* pSeen = NULL)
{
    int active = pSheet->GetActiveIndex();
    if (pSeen != NULL)
        pSeen->push_back(active);
    return active == nPage;
}

bool Visible(CPropertySheet* pSheet, int nID)
{
    HWND h = ::GetDlgItem(pSheet->m_hWnd, nID);
    return h != NULL && ::IsWindowVisible(h);
}

TEST(PropertySheets, WizardThroughNextBackAndFinishWithPagesThatRefuse)
{
    std::string log;
    // The string belongs to this test, so the pointer is cleared again after DoModal, before the
    // string goes out of scope.
    g_pLog = &log;
    CPropertySheet sheet(_T("Test Wizard"));
    sheet.SetWizardMode();
    CWizPage a(IDD_WIZ_A, 'A'), b(IDD_WIZ_B, 'B'), c(IDD_WIZ_C, 'C');
    a.m_nextId = IDD_WIZ_C;     // skips B
    b.m_nRefuseLeave = 1;
    c.m_nRefuseFinish = 1;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    sheet.AddPage(&c);

    bool nextShownOnB = false, finishShownOnC = false, nextHiddenOnC = false;
    SheetScript script(&sheet);
    script.Add([](CPropertySheet* p) { return Showing(p, 0); });
    // Posted, not sent, so that the key passes through the message loop and PreTranslateMessage.
    // Posted messages are taken before WM_TIMER, so the key is dealt with before the next step
    // presses Next.
    script.Add([](CPropertySheet* p) {
        ::PostMessage(::GetDlgItem(p->GetPage(0)->m_hWnd, IDC_VALUE), WM_KEYDOWN, VK_RETURN, 0);
        return true;
    });
    script.Add([](CPropertySheet* p) { return Press(p, PSBTN_NEXT); });
    script.Add([](CPropertySheet* p) { return Showing(p, 2); });
    script.Add([&](CPropertySheet* p) {
        // The buttons are read before Back is pressed, while C is still the current page.
        finishShownOnC = Visible(p, ID_WIZFINISH);
        nextHiddenOnC = !Visible(p, ID_WIZNEXT);
        return Press(p, PSBTN_BACK);
    });
    script.Add([](CPropertySheet* p) { return Showing(p, 1); });
    script.Add([&](CPropertySheet* p) {
        nextShownOnB = Visible(p, ID_WIZNEXT);
        return Press(p, PSBTN_NEXT);     // refused by B's kill-active
    });
    // Pressing only while B is still current makes this the check that the first Next was refused.
    // B's count is now down to 0, so this press gets through to C.
    script.Add([](CPropertySheet* p) { return Showing(p, 1) && Press(p, PSBTN_NEXT); });
    script.Add([](CPropertySheet* p) { return Showing(p, 2) && Press(p, PSBTN_FINISH); });  // refused
    script.Add([](CPropertySheet* p) { return Showing(p, 2) && Press(p, PSBTN_FINISH); });
    script.Start();
    INT_PTR result = sheet.DoModal();
    g_pLog = NULL;

    // A script that ran out of steps would end the sheet with Cancel, so this result also shows
    // that the second Finish was accepted.
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ(10u, script.Done());
    // Next and Back reach the page before kill-active does.
    EXPECT_EQ("setA/enterA/nextA/killA/setC/backC/killC/setB/nextB/killB/nextB/killB/setC/finishC/finishC/", log);
    EXPECT_TRUE(nextShownOnB);
    EXPECT_TRUE(finishShownOnC);
    EXPECT_TRUE(nextHiddenOnC);
    EXPECT_EQ(NULL, sheet.m_hWnd);
    EXPECT_EQ(NULL, a.m_hWnd);
}

TEST(PropertySheets, WizardCancelledGivesIdCancel)
{
    CPropertySheet sheet(_T("Test Wizard"));
    sheet.SetWizardMode();
    CWizPage a(IDD_WIZ_A, 'A'), b(IDD_WIZ_B, 'B');
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    SheetScript script(&sheet);
    script.Add([](CPropertySheet* p) { return Showing(p, 0) && Press(p, PSBTN_CANCEL); });
    script.Start();
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
}

class CNumberPage : public CPropertyPage {
public:
    CNumberPage(UINT nID, UINT nCaption = 0) : CPropertyPage(nID, nCaption) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_VALUE, m_nValue);
        // The check directly follows the exchange of the same field, because a failed check sends
        // the user back to the control exchanged last. Both limits are allowed: 999 passes, 1000
        // brings up the message and stops the exchange.
        DDV_MinMaxInt(pDX, m_nValue, 0, 999);
    }
    BOOL OnApply() override
    {
        ++m_nApplied;
        return CPropertyPage::OnApply();
    }
    int m_nValue = 0;
    int m_nApplied = 0;
};

class CLabelledSheet : public CPropertySheet {
public:
    CLabelledSheet() : CPropertySheet(_T("Settings")) {}
    BOOL OnInitDialog() override
    {
        // The base class goes first: the OK button and the active page's window must exist before
        // one is relabelled and the other is looked at.
        BOOL result = CPropertySheet::OnInitDialog();
        ::SetDlgItemText(m_hWnd, IDOK, _T("&Keep"));
        m_bPagesMade = GetPage(GetActiveIndex())->m_hWnd != NULL;
        return result;
    }
    BOOL m_bPagesMade = FALSE;
};

TEST(PropertySheets, TabbedSheetOkReadsEveryVisitedPageAndRefusesBadValues)
{
    CLabelledSheet sheet;
    CNumberPage one(IDD_TAB_ONE, IDS_CAPTION_ONE), two(IDD_TAB_TWO);
    one.m_nValue = 5;
    two.m_nValue = 7;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.SetActivePage(1);
    // One application object serves all the tests, so the count must start from 0 for the checks
    // below.
    TestApp().m_nBoxes = 0;

    CString okLabel, tabText;
    SheetScript script(&sheet);
    script.Add([&](CPropertySheet* p) {
        if (!Showing(p, 1))
            return false;
        okLabel = "";
        TCHAR text[32];
        ::GetDlgItemText(p->m_hWnd, IDOK, text, 32);
        okLabel = text;
        // Tab 0 belongs to page one, the page built with a caption id. The buffer is used again
        // for its text, so the button's label was copied out first.
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 32;
        ::SendMessage((HWND)p->SendMessage(PSM_GETTABCONTROL), TCM_GETITEM, 0, (LPARAM)&item);
        tabText = text;
        ::SetDlgItemText(p->GetPage(1)->m_hWnd, IDC_VALUE, _T("1000"));   // out of range
        return Press(p, PSBTN_OK);
    });
    script.Add([](CPropertySheet* p) {
        // Refused: the range message was answered, the page stays.
        if (TestApp().m_nBoxes == 0 || !Showing(p, 1))
            return false;
        ::SetDlgItemText(p->GetPage(1)->m_hWnd, IDC_VALUE, _T("42"));
        return Press(p, PSBTN_OK);
    });
    script.Start();
    INT_PTR result = sheet.DoModal();

    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(sheet.m_bPagesMade);
    EXPECT_STREQ("&Keep", okLabel);
    EXPECT_STREQ("First Tab", tabText);
    EXPECT_EQ(1, TestApp().m_nBoxes);
    EXPECT_EQ(42, two.m_nValue);
    EXPECT_EQ(5, one.m_nValue);     // never shown: its window was never made
    // OK was pressed twice but applied once: the refused press failed the range check before it
    // got to OnApply.
    EXPECT_EQ(1, two.m_nApplied);
    EXPECT_EQ(0, one.m_nApplied);
}

TEST(PropertySheets, PagesAndIndexesBeforeTheSheetRuns)
{
    // The third argument picks the page to start on, so page two is already the active one
    // although no window exists.
    CPropertySheet sheet(_T("Sheet"), NULL, 1);
    CNumberPage one(IDD_TAB_ONE), two(IDD_TAB_TWO), three(IDD_TAB_TWO);
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    sheet.AddPage(&three);
    EXPECT_EQ(3, sheet.GetPageCount());
    EXPECT_EQ(&two, sheet.GetActivePage());
    EXPECT_EQ(2, sheet.GetPageIndex(&three));
    sheet.RemovePage(&two);
    // Taking out index 1 moves page three down from 2 to 1. The removed page is no longer found,
    // which gives -1.
    EXPECT_EQ(1, sheet.GetPageIndex(&three));
    EXPECT_EQ(-1, sheet.GetPageIndex(&two));
    EXPECT_TRUE(sheet.SetActivePage(&three));
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_FALSE(sheet.IsWizard());
}

// Runs the application's own pump (PreTranslateMessage included) until the
// condition holds or two seconds pass.
bool PumpUntil(const std::function<bool()>& done)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms.
    DWORD start = ::GetTickCount();
    while (!done() && ::GetTickCount() - start < 2000) {
        MSG msg;
        // PumpMessage waits when the queue is empty, so it is called only after a peek that leaves
        // the message in place; otherwise the time limit might not be looked at again.
        if (::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE))
            AfxGetApp()->PumpMessage();
        else
            ::Sleep(10);
    }
    return done();
}

TEST(PropertySheets, ModelessSheetRunsBesideItsOwnerAndGoesWhenClosed)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), _T("Owner"), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(10, 10, 300, 200), NULL, 0));
    CPropertySheet sheet(_T("Modeless"), &owner);
    CNumberPage one(IDD_TAB_ONE), two(IDD_TAB_TWO);
    two.m_nValue = 3;
    sheet.AddPage(&one);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(sheet.IsWindowVisible());
    // The owner stays usable: the sheet has no loop of its own.
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(owner.m_hWnd, ::GetWindow(sheet.m_hWnd, GW_OWNER));

    // A page added to the running sheet gets its tab and can be shown.
    sheet.AddPage(&two);
    EXPECT_EQ(2, (int)::SendMessage((HWND)sheet.SendMessage(PSM_GETTABCONTROL), TCM_GETITEMCOUNT, 0, 0));
    // Showing page two makes its window and fills the field from m_nValue, which is why 3 can be
    // read from it below.
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(&two, sheet.GetActivePage());
    EXPECT_EQ(3, (int)::GetDlgItemInt(two.m_hWnd, IDC_VALUE, NULL, TRUE));

    // Enter in a field reaches the sheet through the pump: it is OK.
    ::SetDlgItemText(two.m_hWnd, IDC_VALUE, _T("77"));
    ::SetFocus(::GetDlgItem(two.m_hWnd, IDC_VALUE));
    ::PostMessage(::GetDlgItem(two.m_hWnd, IDC_VALUE), WM_KEYDOWN, VK_RETURN, 0);
    // The posted key is handled only when messages are pumped, so the outcome can be checked once
    // the sheet's window is gone.
    EXPECT_TRUE(PumpUntil([&] { return sheet.m_hWnd == NULL; }));
    EXPECT_EQ(77, two.m_nValue);
    EXPECT_EQ(1, two.m_nApplied);
    EXPECT_EQ(NULL, two.m_hWnd);
    EXPECT_TRUE(::IsWindow(owner.m_hWnd));
    owner.DestroyWindow();
}

TEST(PropertySheets, ModelessSheetCancelledOrClosedLeavesTheValues)
{
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "Cancel" : "close box");
        CPropertySheet sheet(_T("Modeless"));
        CNumberPage one(IDD_TAB_ONE);
        one.m_nValue = 4;
        sheet.AddPage(&one);
        // WS_SYSMENU gives the window the close box that the second round uses.
        ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION | WS_SYSMENU));
        // Made hidden when the style asks for no WS_VISIBLE.
        EXPECT_FALSE(sheet.IsWindowVisible());
        sheet.ShowWindow(SW_SHOW);
        ::SetDlgItemText(one.m_hWnd, IDC_VALUE, _T("9"));
        if (how == 0)
            sheet.PressButton(PSBTN_CANCEL);
        else
            sheet.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        EXPECT_TRUE(PumpUntil([&] { return sheet.m_hWnd == NULL; }));
        // Neither way out copies the field back: 9 was typed, the member keeps 4 and OnApply did
        // not run.
        EXPECT_EQ(4, one.m_nValue);
        EXPECT_EQ(0, one.m_nApplied);
    }
}

}
