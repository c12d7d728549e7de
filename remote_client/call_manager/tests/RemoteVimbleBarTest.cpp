// The Vimble Bar on a real frame: its button sets, the size switch, the
// floating width carried over, showing and hiding, and the tool tips.
#include "RemoteVimbleBar.h"
#include "WinTestApp.h"
#include "resources/CallManagerResource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the toolbar class inside a real MFC frame and checks it through its accessors and through
// messages to the toolbar control. The fixture builds a frame with the large bar docked in it, and
// each test starts from that state. Tests then switch the size, float the bar, hide it or toggle
// its tips. Layout and window messages are processed after such steps where a test depends on the
// resulting geometry or takes a picture.
class CBarFrame : public CFrameWnd
{
public:
    CRemoteVimbleBar m_wndBar;
};

const DWORD kStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY;

class RemoteVimbleBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CBarFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Vimble"), WS_OVERLAPPEDWINDOW, CRect(60, 60, 700, 400)));
        // The frame's window must exist first, as it is the bar's parent. Docking is then enabled
        // on both the bar and the frame, which MFC requires before DockControlBar.
        ASSERT_TRUE(bar().Create(m_pFrame, kStyle, IDR_MAIN_BAR_LARGE, IDR_MAIN_BAR_SMALL, TRUE, _T("Vimble Bar"),
                                 AFX_IDW_TOOLBAR));
        bar().EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pFrame->DockControlBar(&bar());
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_pFrame->RecalcLayout();
        PumpWaitingMessages();
    }
    void TearDown() override
    {
        // Destroying the window also deletes the frame object and the bar inside it, so m_pFrame
        // must not be used after this.
        m_pFrame->DestroyWindow();
        PumpWaitingMessages();
    }
    CRemoteVimbleBar& bar() { return m_pFrame->m_wndBar; }
    CRect BarRect()
    {
        CRect rect;
        bar().GetWindowRect(&rect);
        return rect;
    }
    // Lists the command ids in bar order, asking the control itself for the count. Separators are
    // counted too and appear as 0.
    std::vector<UINT> Ids()
    {
        std::vector<UINT> ids;
        int count = (int)bar().SendMessage(TB_BUTTONCOUNT);
        for (int i = 0; i < count; ++i)
            ids.push_back(bar().GetItemID(i));
        return ids;
    }
    void Float()
    {
        // The bar moves into a small frame window of its own, at a point given in screen
        // coordinates.
        m_pFrame->FloatControlBar(&bar(), CPoint(300, 300));
        m_pFrame->RecalcLayout();
        PumpWaitingMessages();
    }
    CBarFrame* m_pFrame = NULL;
};

TEST_F(RemoteVimbleBarTest, MainBarMadeLargeWithItsButtonsAndTitle)
{
    EXPECT_EQ(1u, bar().IsLarge());
    // A button is 7 pixels larger than its image each way: 32 + 7 = 39 here, and 23 for the small
    // set.
    EXPECT_EQ(CSize(39, 39), bar().GetButtonSize());
    EXPECT_EQ(CSize(32, 32), bar().GetImageSize());
    EXPECT_EQ((std::vector<UINT>{32778, 32802, 0, 32783, 32784, 32787, 0, 57670}), Ids());
    CString title;
    bar().GetWindowText(title);
    EXPECT_STREQ("Vimble Bar", title);
    EXPECT_EQ(3, bar().m_cxLeftBorder);
    EXPECT_EQ(3, bar().m_cyTopBorder);
    SaveScreenshot(m_pFrame->GetSafeHwnd(), "vimble-large.bmp");
    bar().SetButtonSize(FALSE);
    m_pFrame->RecalcLayout();
    PumpWaitingMessages();
    SaveScreenshot(m_pFrame->GetSafeHwnd(), "vimble-small.bmp");
}

TEST_F(RemoteVimbleBarTest, SessionAndFullScreenSets)
{
    CRemoteVimbleBar session, fullScreen;
    // Each extra bar gets its own child window id, so that it does not clash with the fixture's
    // bar in the same frame. As locals they are destroyed before TearDown destroys the parent.
    ASSERT_TRUE(session.Create(m_pFrame, kStyle, IDR_SESSION_BAR_LARGE, IDR_SESSION_BAR_SMALL, FALSE, NULL,
                               AFX_IDW_TOOLBAR + 1));
    EXPECT_EQ(0u, session.IsLarge());
    EXPECT_EQ(CSize(23, 23), session.GetButtonSize());
    EXPECT_EQ(16, (int)session.SendMessage(TB_BUTTONCOUNT));
    // Index 15 is the last of the 16 buttons, so the set was loaded to its end.
    EXPECT_EQ(32806u, session.GetItemID(15));
    ASSERT_TRUE(fullScreen.Create(m_pFrame, kStyle, IDR_FULLSCREEN_BAR_LARGE, IDR_FULLSCREEN_BAR_SMALL, TRUE, NULL,
                                  AFX_IDW_TOOLBAR + 2));
    EXPECT_EQ(1, (int)fullScreen.SendMessage(TB_BUTTONCOUNT));
    EXPECT_EQ(32820u, fullScreen.GetItemID(0));
    // Neither 999 nor 998 names a toolbar resource, and Create must report that by its result.
    CRemoteVimbleBar missing;
    EXPECT_FALSE(missing.Create(m_pFrame, kStyle, 999, 998, TRUE, NULL, AFX_IDW_TOOLBAR + 3));
}

TEST_F(RemoteVimbleBarTest, TheSameSizeChangesNothing)
{
    CRect before = BarRect();
    // A marker value: a real switch of size may recompute the width, so finding 129 again shows
    // that asking for the present size did nothing.
    bar().m_nMRUWidth = 129;
    bar().SetButtonSize(TRUE);
    m_pFrame->RecalcLayout();
    PumpWaitingMessages();
    EXPECT_EQ(before, BarRect());
    EXPECT_EQ(129u, bar().m_nMRUWidth);
    EXPECT_EQ(CSize(39, 39), bar().GetButtonSize());

    bar().SetButtonSize(FALSE);
    EXPECT_EQ(0u, bar().IsLarge());
    EXPECT_EQ(CSize(23, 23), bar().GetButtonSize());
    // Asks the control as well as the class, since the two could disagree. The width is in the low
    // word and the height in the high word.
    DWORD size = (DWORD)bar().SendMessage(TB_GETBUTTONSIZE);
    EXPECT_EQ(CSize(23, 23), CSize(LOWORD(size), HIWORD(size)));
}

TEST_F(RemoteVimbleBarTest, TheFloatingWidthIsCarriedOver)
{
    Float();
    ASSERT_TRUE(bar().IsFloating());
    struct Step {
        UINT width;
        BOOL toLarge;
        UINT expected;
    };
    // The conversion is not exactly reversible: 129 becomes 73 on the way to small, but 73 becomes
    // 125 on the way back. The widths 0 and 32767 pass through unchanged.
    const Step steps[] = {{129, FALSE, 73}, {73, TRUE, 125}, {0, FALSE, 0}, {32767, TRUE, 32767}};
    for (const Step& s : steps) {
        // Puts the bar in the opposite size first, so that the second call is a real switch. The
        // width is set between the two because this first call may change it.
        bar().SetButtonSize(!s.toLarge);
        bar().m_nMRUWidth = s.width;
        bar().SetButtonSize(s.toLarge);
        EXPECT_EQ(s.expected, bar().m_nMRUWidth) << s.width << (s.toLarge ? " to large" : " to small");
    }
    SaveScreenshot(bar().GetDockingFrame()->GetSafeHwnd(), "vimble-floating.bmp");
}

TEST_F(RemoteVimbleBarTest, HidingAFloatingBarHidesItsFrame)
{
    Float();
    CFrameWnd* pFloating = bar().GetDockingFrame();
    // A floating bar has a docking frame other than the main one. Hiding only the bar would leave
    // that frame on screen, empty.
    ASSERT_NE(pFloating, m_pFrame);
    EXPECT_TRUE(pFloating->IsWindowVisible());
    bar().Show(FALSE);
    EXPECT_FALSE(bar().IsWindowVisible());
    EXPECT_FALSE(pFloating->IsWindowVisible());
    bar().Show(TRUE);
    EXPECT_TRUE(bar().IsWindowVisible());
    EXPECT_TRUE(pFloating->IsWindowVisible());
}

TEST_F(RemoteVimbleBarTest, ToolTipsAndFlyByGoTogether)
{
    EXPECT_TRUE(bar().HasToolTips());
    bar().ToggleToolTips();
    EXPECT_FALSE(bar().HasToolTips());
    // Both style bits must be clear; testing them together catches a toggle that changes just one.
    EXPECT_EQ(0u, bar().GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY));
    bar().ToggleToolTips();
    EXPECT_EQ((DWORD)(CBRS_TOOLTIPS | CBRS_FLYBY), bar().GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY));
}

}  // namespace
