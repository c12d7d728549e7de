/*
 * Drives a live micro scroll control with sent mouse, timer and MSM_ messages, then checks its
 * answers, the notifications its host recorded and the pixels it paints. Timer messages are sent
 * by hand, so repeats need no waiting. The host's log keeps growing until it is taken, so tests
 * empty it before the action they measure.
 */
#include "TestHost.h"

namespace {

class MicroScrollTest : public ::testing::Test {
protected:
    Host host;

    // The control is 20 wide and 40 high, so the halves meet at y = 20 when vertical and x = 10
    // when horizontal. Its id, 31, comes back in the WM_COMMAND notifications.
    HWND Make(DWORD style, const char* text = "")
    {
        return host.Create(QUILLET_MICROSCROLL_CLASS, text, style, 20, 20, 20, 40, 31);
    }

    // The scroll reports the host received: (half or 5, position).
    std::vector<std::pair<int, int>> Reports(UINT message = WM_VSCROLL)
    {
        // Take empties the whole log, so messages of other kinds are dropped here and a second
        // call sees only newer reports.
        std::vector<std::pair<int, int>> out;
        for (const Recorded& r : host.Take())
            if (r.message == message)
                out.push_back({LOWORD(r.wParam), HIWORD(r.wParam)});
        return out;
    }
};

TEST_F(MicroScrollTest, CreationTextTable)
{
    const struct {
        DWORD style;
        const char* text;
        int minimum, maximum, position;
    } cases[] = {
        {MSS_TEXTHASRANGE, "1,10,20", 1, 10, 5},
        {MSS_TEXTHASRANGE, "2,8,3", 2, 8, 3},
        {0, "2,8,3", 0, 9, 5},            // the text counts only with the style
        {MSS_TEXTHASRANGE, "", 0, 9, 5},
        {MSS_TEXTHASRANGE, "1,10", 0, 9, 5},
        {MSS_TEXTHASRANGE, "x,10,5", 65535, 65535, 65535},
    };
    for (const auto& c : cases) {
        HWND m = Make(MSS_VERTICAL | c.style, c.text);
        ASSERT_NE(nullptr, m) << c.text;
        LRESULT range = SendMessageA(m, MSM_GETRANGE, 0, 0);
        EXPECT_EQ(c.minimum, LOWORD(range)) << c.text;
        EXPECT_EQ(c.maximum, HIWORD(range)) << c.text;
        EXPECT_EQ(c.position, SendMessageA(m, MSM_GETPOS, 0, 0)) << c.text;
        DestroyWindow(m);
    }
}

TEST_F(MicroScrollTest, HoldingTheSecondHalfAtTheMaximumRepeatsByTimer)
{
    // The press and two timer ticks make three attempts to pass 9. By default each reports the
    // unchanged 9, MSS_NOPEGSCROLL silences them, and MSS_SPIN goes on to 0, 1, 2.
    const struct {
        DWORD style;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {0, {{1, 9}, {1, 9}, {1, 9}}},
        {MSS_NOPEGSCROLL, {}},
        {MSS_SPIN, {{1, 0}, {1, 1}, {1, 2}}},
    };
    for (const auto& c : cases) {
        HWND m = Make(MSS_VERTICAL | c.style);
        SendMessageA(m, MSM_SETPOS, 9, 0);
        // Drops whatever was recorded during setup, so the list holds reports of the press alone.
        host.Take();
        SendMessageA(m, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 30));
        SendMessageA(m, WM_TIMER, 500, 0);   // the first repeat, then the fast one
        SendMessageA(m, WM_TIMER, 501, 0);
        SendMessageA(m, WM_LBUTTONUP, 0, Point(10, 30));
        std::vector<std::pair<int, int>> got = Reports();
        EXPECT_EQ(c.expected, got) << "style " << c.style;
        // The reports name the control.
        DestroyWindow(m);
    }
}

TEST_F(MicroScrollTest, ReportsAreSentWithTheControlAsLParam)
{
    HWND m = Make(MSS_HORIZONTAL);
    host.Take();
    SendMessageA(m, WM_LBUTTONDOWN, MK_LBUTTON, Point(2, 20));   // left half: down
    SendMessageA(m, WM_LBUTTONUP, 0, Point(2, 20));
    std::vector<Recorded> log = host.Take();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ((UINT)WM_HSCROLL, log[0].message);
    // Low word 0 is the first half; the high word is the new position, one below the initial 5.
    EXPECT_EQ(MAKEWPARAM(0, 4), log[0].wParam);
    EXPECT_EQ((LPARAM)m, log[0].lParam);
}

TEST_F(MicroScrollTest, InvertedRangeCountsUpFromTheTop)
{
    HWND m = Make(MSS_VERTICAL | MSS_INVERTRANGE);
    host.Take();
    SendMessageA(m, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 5));
    SendMessageA(m, WM_LBUTTONUP, 0, Point(10, 5));
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 6}}), Reports());
    // The getter answers 16 for an inverted range, whereas the setter below answers the previous
    // state as 1.
    EXPECT_EQ(16, SendMessageA(m, MSM_GETINVERT, 0, 0));
    EXPECT_EQ(1, SendMessageA(m, MSM_SETINVERT, 0, 0));
    EXPECT_EQ(0, SendMessageA(m, MSM_GETINVERT, 0, 0));
}

TEST_F(MicroScrollTest, LeavingThePressedHalfPausesTheRepeats)
{
    HWND m = Make(MSS_VERTICAL);
    host.Take();
    SendMessageA(m, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 30));       // 6
    SendMessageA(m, WM_MOUSEMOVE, MK_LBUTTON, Point(10, 5));          // onto the other half
    // With the pointer on the other half, neither timer may step or report.
    SendMessageA(m, WM_TIMER, 500, 0);
    SendMessageA(m, WM_TIMER, 501, 0);
    // Coming back reports nothing by itself; the next tick moves the position from 6 to 7.
    SendMessageA(m, WM_MOUSEMOVE, MK_LBUTTON, Point(10, 25));         // back
    SendMessageA(m, WM_TIMER, 501, 0);                                // 7
    SendMessageA(m, WM_LBUTTONUP, 0, Point(10, 25));
    SendMessageA(m, WM_TIMER, 501, 0);                                // no press: nothing
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 6}, {1, 7}}), Reports());
}

TEST_F(MicroScrollTest, CancelModeEndsThePress)
{
    HWND m = Make(MSS_VERTICAL);
    SendMessageA(m, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 30));
    // The press takes the mouse capture, and WM_CANCELMODE has to give it up as well as stop the
    // repeats.
    EXPECT_EQ(m, GetCapture());
    SendMessageA(m, WM_CANCELMODE, 0, 0);
    EXPECT_NE(m, GetCapture());
    // Discards the report of the press itself, so that a report found below could come only from
    // the timer.
    host.Take();
    SendMessageA(m, WM_TIMER, 501, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MicroScrollTest, MessageTable)
{
    HWND m = Make(MSS_VERTICAL);
    // A range needs its minimum below its maximum; equal or reversed limits are refused with -1.
    EXPECT_EQ(-1, SendMessageA(m, MSM_SETRANGE, 0, MAKELPARAM(5, 5)));
    EXPECT_EQ(-1, SendMessageA(m, MSM_SETRANGE, 0, MAKELPARAM(6, 5)));
    EXPECT_EQ(-1, SendMessageA(m, MSM_SETPOS, 10, 0));
    // A successful set answers the previous position, here the initial 5.
    EXPECT_EQ(5, SendMessageA(m, MSM_SETPOS, 9, 0));     // the limits are inside
    EXPECT_EQ(9, SendMessageA(m, MSM_GETPOS, 0, 0));
    host.Take();
    // The position on a new limit moves to the middle and is reported.
    EXPECT_EQ(MAKELONG(0, 9), SendMessageA(m, MSM_SETRANGE, 0, MAKELPARAM(1, 9)));
    // The position was 9, which equals the new maximum, so it becomes (1 + 9) / 2 = 5.
    EXPECT_EQ(5, SendMessageA(m, MSM_GETPOS, 0, 0));
    std::vector<Recorded> log = host.Take();
    // The range notification comes before the scroll report. That report carries 5 in place of a
    // half and a zero lParam, unlike the reports of a press, which carry the control's handle.
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ((UINT)WM_COMMAND, log[0].message);
    EXPECT_EQ(MAKEWPARAM(31, MSN_RANGECHANGE), log[0].wParam);
    EXPECT_EQ((UINT)WM_VSCROLL, log[1].message);
    EXPECT_EQ(MAKEWPARAM(5, 5), log[1].wParam);
    EXPECT_EQ(0, log[1].lParam);

    EXPECT_EQ(-1, SendMessageA(m, MSM_SETCOLOR, 3, RGB(1, 2, 3)));   // was the default
    // Setting -1 restores the default and answers the colour that was replaced.
    EXPECT_EQ((LRESULT)RGB(1, 2, 3), SendMessageA(m, MSM_SETCOLOR, 3, -1));
    EXPECT_EQ(-1, SendMessageA(m, MSM_GETCOLOR, 3, 0));
    // Index 5 is refused: the set answers 0 and the colour reads back as 0.
    EXPECT_EQ(0, SendMessageA(m, MSM_SETCOLOR, 5, RGB(9, 9, 9)));
    EXPECT_EQ(0, SendMessageA(m, MSM_GETCOLOR, 5, 0));
    EXPECT_EQ(0, SendMessageA(m, MSM_GETNOPEG, 0, 0));
    EXPECT_EQ(0, SendMessageA(m, MSM_SETNOPEG, 1, 0));
    EXPECT_EQ(4, SendMessageA(m, MSM_GETNOPEG, 0, 0));
    EXPECT_EQ(0, SendMessageA(m, WM_USER + 40, 0, 0));

    host.Take();
    // Makes a handle that no longer names a window. Associating with it must fail and send no
    // notification, leaving the old associate in place.
    HWND gone = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    DestroyWindow(gone);
    EXPECT_EQ(-1, SendMessageA(m, MSM_SETASSOCIATE, (WPARAM)gone, 0));
    EXPECT_TRUE(host.Take().empty());
    Host other;
    // The answer is the low word of the previous associate's handle.
    EXPECT_EQ(LOWORD((UINT_PTR)host.hwnd()), SendMessageA(m, MSM_SETASSOCIATE, (WPARAM)other.hwnd(), 0));
    log = host.Take();
    // All hosts share one log, so taking it through the first also yields what the second
    // received. The old associate hears of its loss before the new one hears of its gain.
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ(host.hwnd(), log[0].to);
    EXPECT_EQ(MAKEWPARAM(31, MSN_ASSOCIATELOSS), log[0].wParam);
    EXPECT_EQ(other.hwnd(), log[1].to);
    EXPECT_EQ(MAKEWPARAM(31, MSN_ASSOCIATEGAIN), log[1].wParam);
    EXPECT_EQ(LOWORD((UINT_PTR)other.hwnd()), SendMessageA(m, MSM_GETASSOCIATE, 0, 0));
    DestroyWindow(m);
}

TEST_F(MicroScrollTest, ArrowsMoveWhenPressedAndHollowWhenDisabled)
{
    HWND m = Make(MSS_VERTICAL);
    // Neither colour is white, so the highlight checks at (1, 5) cannot match the face or the
    // arrow by chance.
    const COLORREF face = RGB(200, 200, 200), arrow = RGB(0, 0, 128);
    SendMessageA(m, MSM_SETCOLOR, MSCOLOR_FACE, face);
    SendMessageA(m, MSM_SETCOLOR, MSCOLOR_ARROW, arrow);
    // 20 x 40: hw 10, hh 20, qh 10; the top arrow spans (10, 8) to (7..13, 11).
    {
        // A capture is a snapshot taken in its constructor, so every state of the control needs a
        // new one.
        Capture shot(m, 20, 40);
        EXPECT_EQ(arrow, shot.At(10, 10));
        EXPECT_EQ(face, shot.At(10, 12));
        EXPECT_EQ(arrow, shot.At(10, 30));       // the bottom arrow, apex down at 31
        EXPECT_EQ(RGB(255, 255, 255), shot.At(1, 5));   // the raised edge's highlight
    }
    SendMessageA(m, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 5));
    {
        Capture shot(m, 20, 40);
        // The arrow's base row moves from y = 11 to 12, so (11, 12) is what (10, 11) was before
        // the press.
        EXPECT_EQ(arrow, shot.At(11, 12));       // one pixel right and down
        EXPECT_NE(RGB(255, 255, 255), shot.At(1, 5));   // pressed: no highlight
    }
    SendMessageA(m, WM_LBUTTONUP, 0, Point(10, 5));
    EnableWindow(m, FALSE);
    Capture shot(m, 20, 40);
    EXPECT_EQ(face, shot.At(10, 10));            // only outlines
    // Points on that line satisfy x + y = 18, and 9 + 9 = 18.
    EXPECT_EQ(arrow, shot.At(9, 9));             // on the line (10, 8) - (7, 11)
}

}  // namespace
