/*
 * Plays mouse presses, moves and releases into the list box inside the list header control, and
 * checks the selection and the messages that reach the host. SetUp adds 20 items and turns drag
 * messages on; a test then selects items, empties the host's log with Take, sends the mouse
 * messages and looks at the result. Mouse messages go straight to the list box, while settings,
 * selection and item rectangles go through the control. Everything is sent, not posted, so each
 * step is finished before the next begins.
 */
#include "TestHost.h"

#include <vector>

namespace {

// In the range kept for applications, so no system message can be counted as a drag.
constexpr UINT kDragMessage = WM_APP + 1;

class ListBoxDragTest : public ::testing::Test {
protected:
    Host host;
    HWND control = host.Create(QUILLET_LISTHEADER_CLASS, "", LBS_EXTENDEDSEL, 20, 30, 300, 400, 61);
    // Members are initialised in the order they are declared, so this must stay below `control`,
    // and `control` below `host`.
    HWND list = GetDlgItem(control, LBH_LISTBOX_ID);

    void SetUp() override
    {
        char text[16];
        for (int i = 0; i < 20; ++i) {
            wsprintfA(text, "item %d", i);
            SendMessageA(control, LB_ADDSTRING, 0, (LPARAM)text);
        }
        // The drag message goes in wParam and the distance, 4 pixels, in lParam. The tests use
        // moves of 3 and of 5 or more to stay on either side of it.
        SendMessageA(control, LBHM_SETDRAGMSG, kDragMessage, 4);
    }

    // Gives a point in the list box's coordinates, 10 pixels inside the item's left edge and at
    // half its height, shifted by dx and dy. The item must exist, or the rectangle is never filled
    // in; the shift may lead outside it.
    LPARAM ItemPoint(int item, int dx = 0, int dy = 0)
    {
        RECT r;
        SendMessageA(control, LB_GETITEMRECT, item, (LPARAM)&r);
        return Point(r.left + 10 + dx, (r.top + r.bottom) / 2 + dy);
    }
    void Select(std::vector<int> items)
    {
        // Index -1 stands for all items, so an empty list leaves nothing selected.
        SendMessageA(control, LB_SETSEL, FALSE, -1);
        for (int i : items)
            SendMessageA(control, LB_SETSEL, TRUE, i);
    }
    std::vector<int> Selection()
    {
        int items[32];
        // A failed call returns -1, which the next line turns into an empty list. Room for 32 is
        // enough for the 20 items.
        LRESULT n = SendMessageA(control, LB_GETSELITEMS, 32, (LPARAM)items);
        return std::vector<int>(items, items + (n > 0 ? n : 0));
    }
    // Takes the host's log to count in it, so a caller that needs the details of a message must
    // call Take itself.
    int Count(UINT message)
    {
        int n = 0;
        for (const Recorded& r : host.Take())
            n += r.message == message;
        return n;
    }
};

TEST_F(ListBoxDragTest, MovingBeyondTheDistanceSendsTheDragMessageOnce)
{
    Select({1, 2});
    host.Take();
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(1));
    // 3 pixels on each axis do not start a drag although they add up to 6: the axes are not
    // summed.
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(1, 3, 3));
    EXPECT_EQ(0, Count(kDragMessage));
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(1, 5, 0));
    // Also beyond the distance, to show that the drag is not reported a second time.
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(1, 12, 0));
    // The host takes the mouse over from here; the selection is the dragged one.
    EXPECT_EQ((std::vector<int>{1, 2}), Selection());
    std::vector<Recorded> log = host.Take();
    int drags = 0;
    for (const Recorded& r : log) {
        if (r.message != kDragMessage)
            continue;
        ++drags;
        EXPECT_EQ((WPARAM)MK_LBUTTON, r.wParam);
        // The point is that of the move that crossed the distance, not that of the press.
        EXPECT_EQ(ItemPoint(1, 5, 0), r.lParam);   // in the list box's coordinates
    }
    EXPECT_EQ(1, drags);
}

TEST_F(ListBoxDragTest, PressOnAnUnselectedItemSelectsItAndMayDragIt)
{
    Select({4});
    host.Take();
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(6));
    // An unselected item is selected at the press, so the drag that follows carries it alone.
    EXPECT_EQ((std::vector<int>{6}), Selection());
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(6, 0, 6));
    EXPECT_EQ(1, Count(kDragMessage));
}

TEST_F(ListBoxDragTest, PressAndReleaseOnASelectedItemSelectsItAlone)
{
    Select({1, 2, 3});
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(2));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Selection());   // held: the selection stays for a drag
    // Without a drag in between, the release does what the press put off: it drops 1 and 3.
    SendMessageA(list, WM_LBUTTONUP, 0, ItemPoint(2));
    EXPECT_EQ((std::vector<int>{2}), Selection());
}

TEST_F(ListBoxDragTest, ShiftAndControlClicksKeepTheListsOwnSelection)
{
    Select({});
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(2));
    SendMessageA(list, WM_LBUTTONUP, 0, ItemPoint(2));
    EXPECT_EQ((std::vector<int>{2}), Selection());
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, ItemPoint(5));
    // 30 pixels would be a drag without Shift; here the click belongs to the list box.
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, ItemPoint(5, 30, 0));
    SendMessageA(list, WM_LBUTTONUP, MK_SHIFT, ItemPoint(5, 30, 0));
    // Shift extends from the earlier click on 2 to 5, and the Control click below adds 8 to that.
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5}), Selection());
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, ItemPoint(8));
    SendMessageA(list, WM_LBUTTONUP, MK_CONTROL, ItemPoint(8));
    EXPECT_EQ((std::vector<int>{2, 3, 4, 5, 8}), Selection());
    EXPECT_EQ(0, Count(kDragMessage));
}

TEST_F(ListBoxDragTest, PressBelowTheLastItemStartsNoDrag)
{
    SendMessageA(control, LB_RESETCONTENT, 0, 0);
    SendMessageA(control, LB_ADDSTRING, 0, (LPARAM)"lonely");
    Select({0});
    host.Take();
    // 100 pixels below the only item, still inside the 400-pixel control but on no item.
    LPARAM below = ItemPoint(0, 0, 100);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, below);
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(0, 40, 100));
    SendMessageA(list, WM_LBUTTONUP, 0, ItemPoint(0, 40, 100));
    // An empty place is not a selected item: the press went to the list box.
    EXPECT_EQ(0, Count(kDragMessage));
}

TEST_F(ListBoxDragTest, RightButtonModeOneSelectsUnlessPartOfTheSelection)
{
    SendMessageA(control, LBHM_SETRBUTTONMODE, 1, 0);
    Select({1, 2, 3});
    host.Take();
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, ItemPoint(2));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Selection());
    std::vector<Recorded> log = host.Take();
    // The host gets the right press itself and nothing besides, since the item was already
    // selected.
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ((UINT)WM_RBUTTONDOWN, log[0].message);
    // The casts to short keep the sign of a coordinate left of or above the window.
    POINT p = {(short)LOWORD(ItemPoint(2)), (short)HIWORD(ItemPoint(2))};
    MapWindowPoints(list, host.hwnd(), &p, 1);
    EXPECT_EQ(MAKELPARAM(p.x, p.y), log[0].lParam);   // in the host's coordinates
    EXPECT_GT(p.x, 20);                                 // the control sits at (20, 30)

    // Item 7 is outside the selection, so it replaces it.
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, ItemPoint(7));
    EXPECT_EQ((std::vector<int>{7}), Selection());
    // Row 10, far enough down for a wrong item height to pick another item.
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, ItemPoint(10, 0, 3));
    EXPECT_EQ((std::vector<int>{10}), Selection());
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, ItemPoint(15, 0, -3));
    EXPECT_EQ((std::vector<int>{15}), Selection());
}

TEST_F(ListBoxDragTest, WithoutModesTheListBoxIsPlain)
{
    // Message 0 turns the dragging off again; the right button mode was never set here.
    SendMessageA(control, LBHM_SETDRAGMSG, 0, 0);
    Select({1, 2, 3});
    host.Take();
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(2));
    EXPECT_EQ((std::vector<int>{2}), Selection());   // the list box selects at once
    SendMessageA(list, WM_MOUSEMOVE, MK_LBUTTON, ItemPoint(2, 40, 0));
    SendMessageA(list, WM_LBUTTONUP, 0, ItemPoint(2, 40, 0));
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, ItemPoint(5));
    EXPECT_EQ(0, Count(kDragMessage) + Count(WM_RBUTTONDOWN));
    // The right press on item 5 left the selection as it was.
    EXPECT_EQ((std::vector<int>{2}), Selection());
}

}  // namespace
