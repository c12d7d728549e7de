// Toolbars with a small and a large button set on a real frame: the sets,
// the floating width carried over between them, and the tool-tip switch.
#include "ControlBars.h"
#include "TestApp.h"
#include "resources/ExtTestResource.h"

#include <gtest/gtest.h>

namespace {

class CSetFrame : public CFrameWnd {
public:
    CButtonSetToolBar m_wndBar;
};

// CBRS_SIZE_DYNAMIC lets the bar wrap into rows when it floats, which the floating tests depend
// on.
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC | CBRS_TOOLTIPS | CBRS_FLYBY;

class ButtonSetToolBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made with new because a frame window deletes its own object when it is destroyed. The
        // bar is a member of the frame and goes with it.
        m_pFrame = new CSetFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, _T("Sets"), WS_OVERLAPPEDWINDOW, CRect(50, 50, 650, 450)));
        ASSERT_TRUE(bar().CreateWithButtonSet(m_pFrame, kBarStyle, AFX_IDW_TOOLBAR, IDR_SMALL_SET, FALSE,
                                              _T("Set Bar")));
        DockAtTopAndShow(m_pFrame, &bar());
    }
    void TearDown() override { DestroyTestFrame(m_pFrame); }
    CButtonSetToolBar& bar() { return m_pFrame->m_wndBar; }
    // The button size as the common control has it.
    CSize ControlButtonSize()
    {
        // The message packs the width in the low word and the height in the high word. Asking the
        // control itself shows whether it was told of a new size, which the bar's own
        // GetButtonSize can't prove.
        DWORD dw = (DWORD)bar().SendMessage(TB_GETBUTTONSIZE);
        return CSize(LOWORD(dw), HIWORD(dw));
    }
    CSize FloatingClientSize()
    {
        CRect client;
        // While the bar floats, its docking frame is the small frame around it, not m_pFrame.
        bar().GetDockingFrame()->GetClientRect(&client);
        return client.Size();
    }
    CSetFrame* m_pFrame = NULL;
};

TEST_F(ButtonSetToolBarTest, MadeWithItsSetItsTitleAndBorders)
{
    // A button is its image plus 7 pixels each way: 16 gives 23 here, and 32 gives 39 for the
    // large set below.
    EXPECT_EQ(CSize(23, 23), bar().GetButtonSize());
    EXPECT_EQ(CSize(16, 16), bar().GetImageSize());
    EXPECT_EQ(CSize(23, 23), ControlButtonSize());
    EXPECT_EQ(4, (int)bar().SendMessage(TB_BUTTONCOUNT));
    EXPECT_EQ((UINT)ID_BAR_TWO, bar().GetItemID(2));
    CString title;
    bar().GetWindowText(title);
    EXPECT_STREQ("Set Bar", title);
    EXPECT_EQ(3, bar().m_cxLeftBorder);
    EXPECT_EQ(3, bar().m_cyBottomBorder);

    CButtonSetToolBar large;
    // Each further bar gets a control ID of its own, since they share one parent.
    ASSERT_TRUE(large.CreateWithButtonSet(m_pFrame, kBarStyle, AFX_IDW_TOOLBAR + 1, IDR_LARGE_SET, TRUE, NULL));
    EXPECT_EQ(CSize(39, 39), large.GetButtonSize());
    EXPECT_EQ(CSize(32, 32), large.GetImageSize());
    large.DestroyWindow();

    CButtonSetToolBar missing;
    // No bitmap has the ID 999, so making the bar must fail.
    EXPECT_FALSE(missing.CreateWithButtonSet(m_pFrame, kBarStyle, AFX_IDW_TOOLBAR + 2, 999, TRUE, _T("None")));
    missing.DestroyWindow();
}

TEST(ButtonSetToolBar, FloatingWidthKeepsTheButtonsPerRow)
{
    struct Case { int width; BOOL toLarge; int carried; };
    // The rows fit one rule. The width is divided by the step of the old set, 25 for small and 43
    // for large, and rounded up to n buttons. The new width is then 43n - 4 or 25n - 2. So 100
    // gives 4 buttons and 168, and 26 gives 2 buttons and 82. A width of 0 stays 0.
    const Case cases[] = {
        {100, TRUE, 168},   // 4 small steps
        {168, FALSE, 98},
        {129, FALSE, 73},   // 3 large steps
        {73, TRUE, 125},
        {25, TRUE, 39},     // exactly one step
        {26, TRUE, 82},     // a little more takes a second button
        {0, TRUE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.carried, CButtonSetToolBar::CarryFloatingWidth(c.width, c.toLarge)) << c.width;
}

TEST_F(ButtonSetToolBarTest, FloatingBarSwitchesSizeAndItsFrameFollows)
{
    m_pFrame->FloatControlBar(&bar(), CPoint(200, 200));
    PumpWaitingMessages();
    ASSERT_TRUE(bar().IsFloating());
    // Two buttons a row: the separator and the first, then the rest.
    bar().m_nMRUWidth = 50;
    // The width was set by hand, so both frames have to lay out again before the client size is
    // measured.
    m_pFrame->RecalcLayout();
    bar().GetDockingFrame()->RecalcLayout();
    CSize smallClient = FloatingClientSize();

    ASSERT_TRUE(bar().ApplyButtonSet(IDR_LARGE_SET, TRUE, TRUE));
    // 50 is two small steps of 25, and two large buttons take 2 * 43 - 4 = 82.
    EXPECT_EQ(82u, bar().m_nMRUWidth);
    EXPECT_EQ(CSize(39, 39), ControlButtonSize());
    // LM_MRUWIDTH asks for the layout at the remembered width, so the floating frame must have
    // been resized to fit it.
    EXPECT_EQ(bar().CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), FloatingClientSize());
    EXPECT_GT(FloatingClientSize().cy, smallClient.cy);

    ASSERT_TRUE(bar().ApplyButtonSet(IDR_SMALL_SET, FALSE, TRUE));
    // 82 rounds up to two large steps, and 2 * 25 - 2 = 48. The 50 set at the start doesn't come
    // back, because a carried width is worked out from the number of buttons.
    EXPECT_EQ(48u, bar().m_nMRUWidth);
    EXPECT_EQ(CSize(23, 23), ControlButtonSize());
    EXPECT_EQ(bar().CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), FloatingClientSize());
}

TEST_F(ButtonSetToolBarTest, WidthStaysWhenNeverFloatedNotDockedOrNotAskedTo)
{
    // Never floated.
    ASSERT_TRUE(bar().ApplyButtonSet(IDR_LARGE_SET, TRUE, TRUE));
    // The unset mark is not a width and must not be converted like one.
    EXPECT_EQ((UINT)AFX_MRU_UNSET, bar().m_nMRUWidth);
    // No relayout asked.
    bar().m_nMRUWidth = 100;
    // The last argument is FALSE here, so the sizes change but the remembered width is left alone.
    ASSERT_TRUE(bar().ApplyButtonSet(IDR_SMALL_SET, FALSE, FALSE));
    EXPECT_EQ(100u, bar().m_nMRUWidth);
    // A bar no frame docks: it sits in a plain top-level window.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, NULL, _T("Host"), WS_POPUP | WS_VISIBLE, CRect(0, 100, 300, 200), NULL, 0));
    CButtonSetToolBar loose;
    ASSERT_TRUE(loose.CreateWithButtonSet(&host, kBarStyle, AFX_IDW_TOOLBAR + 1, IDR_SMALL_SET, FALSE, NULL));
    // Makes sure that the third case is real: without a dock site the width must stay, even though
    // a relayout is asked for.
    ASSERT_EQ(NULL, loose.m_pDockSite);
    loose.m_nMRUWidth = 100;
    ASSERT_TRUE(loose.ApplyButtonSet(IDR_LARGE_SET, TRUE, TRUE));
    EXPECT_EQ(100u, loose.m_nMRUWidth);
    // The bar goes before the host, its parent window.
    loose.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(ButtonSetToolBarTest, MissingBitmapFailsWithTheNewSizesKept)
{
    EXPECT_FALSE(bar().ApplyButtonSet(999, TRUE, TRUE));
    // The sizes are changed before the bitmap is loaded and are not put back, so after a FALSE the
    // bar already reports the large button size.
    EXPECT_EQ(CSize(39, 39), bar().GetButtonSize());
}

TEST_F(ButtonSetToolBarTest, ToolTipsAndFlyBySwitchTogether)
{
    struct Case { DWORD before; void (*act)(CButtonSetToolBar&); BOOL on; };
    // The last two cases show that the toggle goes by CBRS_TOOLTIPS alone. Fly-by without tips
    // counts as off and turns both on; tips without fly-by count as on and turn both off.
    const Case cases[] = {
        {CBRS_TOOLTIPS | CBRS_FLYBY, [](CButtonSetToolBar& b) { b.SetToolTips(FALSE); }, FALSE},
        {0, [](CButtonSetToolBar& b) { b.SetToolTips(TRUE); }, TRUE},
        {CBRS_FLYBY, [](CButtonSetToolBar& b) { b.ToggleToolTips(); }, TRUE},
        {CBRS_TOOLTIPS, [](CButtonSetToolBar& b) { b.ToggleToolTips(); }, FALSE},
    };
    for (const Case& c : cases) {
        // Clears both bits before setting the case's own, so that no case depends on the one
        // before it and the other style bits are kept.
        bar().SetBarStyle((bar().GetBarStyle() & ~(CBRS_TOOLTIPS | CBRS_FLYBY)) | c.before);
        c.act(bar());
        EXPECT_EQ(c.on ? (DWORD)(CBRS_TOOLTIPS | CBRS_FLYBY) : 0u, bar().GetBarStyle() & (CBRS_TOOLTIPS | CBRS_FLYBY));
        EXPECT_EQ(c.on, bar().HasToolTips());
        // The control has a tool-tip style of its own, which must follow the bar's flags.
        EXPECT_EQ(c.on, (bar().GetStyle() & TBSTYLE_TOOLTIPS) != 0) << "the control's own tips";
    }
}

}
