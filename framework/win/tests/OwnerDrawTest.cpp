// Owner-drawn list and combo boxes measured and drawn through reflection,
// subclassing with a per-object super procedure, and control colours.
#include "TestApp.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Checks that the messages Windows sends to a control's parent (measure, draw, colour and
// notification messages) end up at the right C++ object. The fixture's parent window hosts each
// control; overrides and map handlers store what they were given in public members, and the tests
// compare those records with the control's own answers and with pixels on the screen. A control
// gets its messages only once its object is attached to a window, so several tests turn on what
// happens before and after that moment. The last test uses a parent with a further map on top.
const int kListId = 100;

// Item data is the wanted height less 10; each item paints itself red
// with the item data as the red level.
class CMeasuredListBox : public CListBox
{
public:
    // Windows asks this once for each item as it is added to a variable-height list, so the log
    // keeps the order of adding, not the order of indexes.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        measured.push_back((int)lpMIS->itemData);
        // Item data 5 gives a height of 15, 20 gives 30 and 12 gives 22.
        lpMIS->itemHeight = 10 + (UINT)lpMIS->itemData;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        // An empty list box is drawn with item -1 to show its focus; there is no item data or item
        // rectangle to record then.
        if (lpDIS->itemID == (UINT)-1)
            return;
        drawn.push_back({ (int)lpDIS->itemID, lpDIS->rcItem });
        CDC* pDC = CDC::FromHandle(lpDIS->hDC);
        // RGB keeps only the low byte of each level, so item data must stay at 25 or less: 26
        // would give 260, which wraps to 4.
        CBrush brush(RGB(10 * lpDIS->itemData, 0, 0));
        pDC->FillRect(&lpDIS->rcItem, &brush);
    }
    // Holds a copy of the rectangle, since the structure handed to DrawItem is gone by the time a
    // test looks at the log.
    struct Drawn
    {
        int item;
        RECT rect;
    };
    std::vector<int> measured;
    std::vector<Drawn> drawn;
};

// Logs the item number rather than the item data, because the selection field is measured as item
// -1 and could not be told apart by its data.
class CMeasuredComboBox : public CComboBox
{
public:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        measured.push_back((int)lpMIS->itemID);
        // The selection field has no item data to add, so it gets the bare 17; an item with data 3
        // gets 20.
        lpMIS->itemHeight = 17 + (lpMIS->itemID == (UINT)-1 ? 0 : (UINT)lpMIS->itemData);
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
    std::vector<int> measured;
    int draws = 0;
};

// A list box that keeps the procedure it replaces in its own slot.
class CSlotListBox : public CListBox
{
public:
    // Handing out the address of a member lets subclassing store the replaced procedure in this
    // very object, where a test can compare it.
    WNDPROC* GetSuperWndProcAddr() override { return &m_slot; }
    WNDPROC m_slot = nullptr;
};

// Its reflected handler takes EN_CHANGE before the parent's map sees it, so the parent's log stays
// empty while this object is attached.
class CReflectingEdit : public CEdit
{
public:
    int changes = 0;
protected:
    void OnReflectedChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnReflectedChange)
END_MESSAGE_MAP()

class COwnerButton : public CButton
{
public:
    int draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
};

// A plain top-level parent that logs what reaches its map.
class CParentWnd : public CWnd
{
public:
    BOOL CreateParent()
    {
        LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        // WS_VISIBLE is needed for painting to take place at all, and WS_CLIPCHILDREN keeps the
        // parent from painting over the controls whose pixels are read back.
        return CreateEx(0, cls, "Parent", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN,
                        0, 0, 320, 320, nullptr, nullptr);
    }
    std::vector<int> parentChanges;
    std::vector<UINT> ctlColors;
    CBrush red{ RGB(255, 0, 0) };

protected:
    void OnEditChange(UINT nID) { parentChanges.push_back((int)nID); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        ctlColors.push_back(nCtlColor);
        // Edits alone get the red brush; other kinds are logged and left to the base class. The
        // brush is a member because Windows goes on using the handle after this returns.
        if (nCtlColor == CTLCOLOR_EDIT)
            return red;
        return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    // The object is a fixture member or a local of a test, so the end of its window must not
    // delete it.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

// The range takes in the edits numbered 201 and 202; an edit whose id lies outside 200 to 210
// would not be logged.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_CONTROL_RANGE(EN_CHANGE, 200, 210, OnEditChange)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class OwnerDrawTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a parent window.
    void SetUp() override { ASSERT_TRUE(parent.CreateParent()); }
    void TearDown() override { parent.DestroyWindow(); }
    CParentWnd parent;
};
}

TEST_F(OwnerDrawTest, ListItemsAreMeasuredAsAddedAndDrawnInTheirRectangles)
{
    CMeasuredListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT,
                            CRect(10, 10, 210, 210), &parent, kListId));
    // No string storage: the "string" is the item data.
    EXPECT_EQ(0, list.AddString((LPCTSTR)5));
    EXPECT_EQ(1, list.AddString((LPCTSTR)12));
    // Goes in at index 1 and pushes the item with data 12 on to index 2, which is why the checks
    // below look for 12 there.
    EXPECT_EQ(1, list.InsertString(1, (LPCTSTR)20));
    EXPECT_EQ((std::vector<int>{ 5, 12, 20 }), list.measured);
    EXPECT_EQ(12u, list.GetItemData(2));
    EXPECT_EQ(15, list.GetItemHeight(0));
    EXPECT_EQ(30, list.GetItemHeight(1));
    CRect third;
    list.GetItemRect(2, &third);
    // The two items above take 15 + 30 = 45 pixels.
    EXPECT_EQ(45, third.top);
    EXPECT_EQ(22, third.Height());

    list.RedrawWindow();
    // Windows may draw an item more than once, so the count is a lower bound and each item is
    // searched for in the whole log.
    ASSERT_GE(list.drawn.size(), 3u);
    for (int item = 0; item < 3; ++item)
    {
        CRect expected;
        list.GetItemRect(item, &expected);
        bool found = false;
        for (const auto& d : list.drawn)
            found = found || (d.item == item && CRect(d.rect) == expected);
        EXPECT_TRUE(found) << item;
    }
    // What DrawItem painted is on the screen.
    CClientDC dc(&list);
    // The three points lie in different items: rows 0 to 14 belong to the first, 15 to 44 to the
    // second and 45 to 66 to the third.
    EXPECT_EQ(RGB(50, 0, 0), dc.GetPixel(3, 3));
    EXPECT_EQ(RGB(200, 0, 0), dc.GetPixel(3, 20));
    EXPECT_EQ(RGB(120, 0, 0), dc.GetPixel(3, 50));
    list.DestroyWindow();
}

TEST_F(OwnerDrawTest, AFixedComboIsMeasuredWhileItIsBeingCreated)
{
    CMeasuredComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL,
                             CRect(10, 220, 200, 300), &parent, kListId + 1));
    // The measuring came before Create returned, and it was ours.
    ASSERT_FALSE(combo.measured.empty());
    // A fixed-height combo keeps the answer given during creation, when no item had any data to
    // add to the 17.
    EXPECT_EQ(17, combo.GetItemHeight(0));
    combo.AddString((LPCTSTR)1);
    // Gives the selection field an item to draw while the list is closed.
    combo.SetCurSel(0);
    combo.RedrawWindow();
    EXPECT_GT(combo.draws, 0);
    combo.DestroyWindow();
}

TEST_F(OwnerDrawTest, ControlsOfADialogTemplateAreMeasuredOnceAttached)
{
    class COwnerDrawDlg : public CDialog
    {
    public:
        COwnerDrawDlg() : CDialog(IDD_OWNERDRAW) {}
        CMeasuredComboBox combo;
        CMeasuredListBox list;
        void DoDataExchange(CDataExchange* pDX) override
        {
            DDX_Control(pDX, IDC_ODCOMBO, combo);
            DDX_Control(pDX, IDC_ODLIST, list);
        }
        BOOL OnInitDialog() override
        {
            // The base call runs the data exchange that attaches both members; items added before
            // it would go to objects that have no window yet.
            CDialog::OnInitDialog();
            combo.AddString((LPCTSTR)3);
            list.AddString((LPCTSTR)8);
            return TRUE;
        }
    } dlg;
    // The selection field is measured by the dialog's default before the
    // object is attached; the items after it, by the object.
    ASSERT_TRUE(dlg.Create(IDD_OWNERDRAW, &parent));
    // The combo logs item numbers, so this is item 0, and no -1 is there. Its height is 17 + 3 =
    // 20; the list logs item data, so its 8 stands for a height of 18.
    EXPECT_EQ((std::vector<int>{ 0 }), dlg.combo.measured);
    EXPECT_EQ(20, dlg.combo.GetItemHeight(0));
    EXPECT_EQ((std::vector<int>{ 8 }), dlg.list.measured);
    EXPECT_EQ(18, dlg.list.GetItemHeight(0));
    dlg.DestroyWindow();
}

TEST_F(OwnerDrawTest, ReflectedNotificationsStayWithTheControl)
{
    // Both edits are single-line, on which the counts below depend: a multiline edit sends no
    // EN_CHANGE when its text is set by WM_SETTEXT.
    HWND raw1 = ::CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 20, parent.m_hWnd,
                               (HMENU)201, AfxGetInstanceHandle(), nullptr);
    HWND raw2 = ::CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 100, 20, parent.m_hWnd,
                               (HMENU)202, AfxGetInstanceHandle(), nullptr);
    // Read before subclassing, so that the test can tell later whether exactly this procedure was
    // put back.
    WNDPROC original = (WNDPROC)::GetWindowLongPtr(raw1, GWLP_WNDPROC);
    CReflectingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(201, &parent));
    EXPECT_EQ(&edit, CWnd::FromHandlePermanent(raw1));
    EXPECT_EQ((WNDPROC)AfxWndProc, (WNDPROC)::GetWindowLongPtr(raw1, GWLP_WNDPROC));

    edit.SetWindowText("one");      // the edit's own procedure still does the work
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("one", (LPCTSTR)text);
    EXPECT_EQ(1, edit.changes);
    EXPECT_TRUE(parent.parentChanges.empty());

    ::SetWindowText(raw2, "two");   // no object: the parent's map has it
    EXPECT_EQ((std::vector<int>{ 202 }), parent.parentChanges);

    // Only the object lets go; the window lives on, which is why it is destroyed through its raw
    // handle at the end.
    EXPECT_EQ(raw1, edit.UnsubclassWindow());
    EXPECT_EQ(original, (WNDPROC)::GetWindowLongPtr(raw1, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(raw1));
    ::SetWindowText(raw1, "three");
    // With the object detached there is nothing to reflect to, so the same edit's change now
    // reaches the parent, after the earlier 202.
    EXPECT_EQ((std::vector<int>{ 202, 201 }), parent.parentChanges);
    ::DestroyWindow(raw1);
    ::DestroyWindow(raw2);
}

TEST_F(OwnerDrawTest, APerObjectSuperProcedureSlotIsUsed)
{
    HWND raw = ::CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, 10, 10, 100, 100, parent.m_hWnd,
                              (HMENU)203, AfxGetInstanceHandle(), nullptr);
    WNDPROC original = (WNDPROC)::GetWindowLongPtr(raw, GWLP_WNDPROC);
    CSlotListBox list;
    ASSERT_TRUE(list.SubclassWindow(raw));
    EXPECT_EQ(original, list.m_slot);
    // The text gets into the list only if the call is passed on through the slot to the list box's
    // own procedure.
    EXPECT_EQ(0, list.AddString("item"));
    CString text;
    list.GetText(0, text);
    EXPECT_STREQ("item", (LPCTSTR)text);
    list.DestroyWindow();
    EXPECT_EQ(nullptr, list.m_hWnd);
}

TEST_F(OwnerDrawTest, ControlColoursComeFromTheParentsHandler)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 30), &parent, 204));
    // Creation and first painting may have asked for colours already; clearing makes the first
    // entry come from the redraw.
    parent.ctlColors.clear();
    edit.RedrawWindow();
    ASSERT_FALSE(parent.ctlColors.empty());
    EXPECT_EQ((UINT)CTLCOLOR_EDIT, parent.ctlColors[0]);
    // The edit's background is the parent's brush.
    CClientDC dc(&edit);
    // The edit is empty and the point is clear of its border, so only background can be there.
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(40, 5));

    HDC hDC = ::GetDC(parent.m_hWnd);
    // Sent by hand, as no message box is open; the one colour entry in the map must tell the kind
    // from the message.
    parent.SendMessage(WM_CTLCOLORMSGBOX, (WPARAM)hDC, (LPARAM)parent.m_hWnd);
    ::ReleaseDC(parent.m_hWnd, hDC);
    EXPECT_EQ((UINT)CTLCOLOR_MSGBOX, parent.ctlColors.back());
    edit.DestroyWindow();
}

TEST_F(OwnerDrawTest, OwnerDrawnButtonsDrawThemselves)
{
    COwnerButton button;
    ASSERT_TRUE(button.Create("Button", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 40), &parent, 205));
    button.RedrawWindow();
    EXPECT_GT(button.draws, 0);
    button.DestroyWindow();
}

namespace
{
// The system picks the number at run time, so the map refers to this variable instead of a
// constant.
UINT g_registeredPing = ::RegisterWindowMessage("FrameworkTestPing");

class CNotifyParent : public CParentWnd
{
public:
    std::vector<int> changedItems;
    int pings = 0;
protected:
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMLISTVIEW* pNM = (NMLISTVIEW*)pNMHDR;
        // Inserting an item or changing its text sends the same notification; only changes of
        // state, such as selection, are wanted.
        if (pNM->uChanged & LVIF_STATE)
            changedItems.push_back(pNM->iItem);
        *pResult = 0;
    }
    // Returns one more than it was given, so the sender can see that both the argument and the
    // result got through.
    LRESULT OnPing(WPARAM wParam, LPARAM) { ++pings; return (LRESULT)wParam + 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyParent, CParentWnd)
    ON_NOTIFY(LVN_ITEMCHANGED, 300, OnItemChanged)
    ON_REGISTERED_MESSAGE(g_registeredPing, OnPing)
END_MESSAGE_MAP()
}

TEST(Notifications, ListViewNotificationsAndRegisteredMessagesReachTheirHandlers)
{
    CNotifyParent parent;
    ASSERT_TRUE(parent.CreateParent());
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 200), &parent, 300));
    EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 100));
    EXPECT_EQ(0, list.InsertItem(0, "first"));
    EXPECT_EQ(1, list.InsertItem(1, "second"));
    list.SetItemText(1, 0, "renamed");
    EXPECT_STREQ("renamed", (LPCTSTR)list.GetItemText(1, 0));
    EXPECT_TRUE(list.SetItemData(1, 0xABCD));
    EXPECT_EQ(0xABCDu, list.GetItemData(1));

    // Drops whatever the set-up above logged, leaving the single selection change to be counted.
    parent.changedItems.clear();
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ((std::vector<int>{ 1 }), parent.changedItems);
    EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));

    EXPECT_EQ(6, (int)parent.SendMessage(g_registeredPing, 5, 0));
    EXPECT_EQ(1, parent.pings);
    list.DestroyWindow();
    parent.DestroyWindow();
}
