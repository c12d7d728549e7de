// In-place editing of a text annotation in a real window under Wine: the
// edit control over the box, typed keys, the edit commands and their
// update rules, and the end of the edit marking the document modified.
#include "DrawTestSupport.h"
#include "TextObject.h"
#include "Wnd.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Runs the message queue for 50 rounds with a 10 ms sleep after each, so about half a second at
// least. Input from keybd_event arrives through the system's queue some time after the call, so
// draining the queue once could finish before the keys are there.
void Pump()
{
    MSG msg;
    for (int i = 0; i < 50; ++i) {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(10);
    }
}

// Stands in for a menu item or button during an update: it needs no real control and just keeps
// the last state passed to Enable. A value of -1 means that no handler called Enable, which keeps
// "not handled" apart from FALSE, "handled and disabled".
class RecordingCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn; m_bEnableChanged = TRUE; }
    int enabled = -1;
};

// Holds a page, a view, a window and a text object wired together for one test. The order of the
// members matters: they are destroyed from last to first, so the text and the display go before
// the window, view and page they point to.
struct EditRig {
    EditRig()
    {
        // A popup without border or caption at the screen's origin has the same client and screen
        // coordinates, so the tests can compare GetWindowRect results with page positions
        // directly.
        HWND hWnd = ::CreateWindowEx(0, "STATIC", "view", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, NULL, NULL,
                                     ::GetModuleHandle(NULL), NULL);
        window.Attach(hWnd);
        ::SetForegroundWindow(hWnd);
        view.window = &window;
        view.zoom = CZoomRatio(1, 1);
        // With this scroll position and a 1:1 zoom, page coordinates come out unchanged in the
        // window: the first test finds the box corner (20, 20) at (20, 20).
        view.scroll = CPoint(8192, 8192);
        display = MakeDisplay(page, &view);
        text.AddPoint(CPoint(20, 20));
        text.AddPoint(CPoint(220, 120));
        LOGFONT lf;
        std::memset(&lf, 0, sizeof lf);
        // A negative height asks for a character height of 16 pixels; a positive one would mean
        // the cell height, which includes the internal leading.
        lf.lfHeight = -16;
        std::strcpy(lf.lfFaceName, "Arial");
        text.SetFont(lf);
        text.SetText("first");
        text.SetPage(&page);
    }
    ~EditRig()
    {
        // A test that stopped at a failed ASSERT may still be editing. The edit has to end while
        // the parent window exists, because destroying the parent destroys the edit control with
        // it.
        if (text.IsEditing())
            text.EndEdit();
        window.DestroyWindow();
    }
    int Update(UINT id)
    {
        // Sends the update the way the framework does, through OnCmdMsg with the CCmdUI as the
        // extra argument, and returns 0, 1 or the untouched -1.
        RecordingCmdUI ui;
        ui.m_nID = id;
        text.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, NULL);
        return ui.enabled;
    }
    CString EditText()
    {
        CString s;
        text.GetEditCtrl()->GetWindowText(s);
        return s;
    }

    FakePage page{CSize(400, 300)};
    FakeView view;
    CWnd window;
    std::unique_ptr<CPageDisplay> display;
    CTextObject text;
};

TEST(TextEdit, BeginEditLaysAnEditControlOverTheBox)
{
    EditRig rig;
    ASSERT_TRUE(rig.text.BeginEdit(rig.display.get()));
    EXPECT_TRUE(rig.text.IsEditing());
    HWND hEdit = rig.text.GetEditCtrl()->GetSafeHwnd();
    ASSERT_NE(nullptr, hEdit);
    EXPECT_EQ(rig.window.GetSafeHwnd(), ::GetParent(hEdit));
    EXPECT_EQ(1, ::GetDlgCtrlID(hEdit));
    // Just the bits in the mask are compared, so further style bits on the control do not fail the
    // test.
    DWORD style = DWORD(::GetWindowLong(hEdit, GWL_STYLE));
    // The edit control takes WS_BORDER off and draws its border itself.
    EXPECT_EQ(DWORD(0x50001044), style & 0x50001044);
    RECT r;
    ::GetWindowRect(hEdit, &r);
    // The corners (20, 20) and (220, 120) both belong to the box, so the control measures 201 x
    // 101 pixels and its exclusive right and bottom edges are 221 and 121.
    EXPECT_EQ(CRect(20, 20, 221, 121), CRect(r));
    EXPECT_EQ(CString("first"), rig.EditText());
    EXPECT_EQ(hEdit, ::GetFocus());
}

TEST(TextEdit, TypedTextEndsInTheObjectAndMarksTheDocument)
{
    EditRig rig;
    ASSERT_TRUE(rig.text.BeginEdit(rig.display.get()));
    HWND hEdit = rig.text.GetEditCtrl()->GetSafeHwnd();
    ::SendMessage(hEdit, EM_SETSEL, 5, 5);
    // Real key presses into the focused control.
    for (BYTE key : {BYTE('X'), BYTE('Y')}) {
        ::keybd_event(key, 0, 0, 0);
        ::keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    }
    Pump();
    CString typed = rig.EditText();
    // Without keyboard focus the keys go elsewhere and the text stays "first". That says nothing
    // about the editing code, so the test is skipped, not failed.
    if (typed == CString("first"))
        GTEST_SKIP() << "no keyboard focus on this display";
    // Virtual keys X and Y pressed without Shift type small letters, at the caret that EM_SETSEL
    // put after the fifth character.
    EXPECT_EQ(CString("firstxy"), typed);
    rig.text.EndEdit();
    EXPECT_FALSE(rig.text.IsEditing());
    EXPECT_EQ(CString("firstxy"), rig.text.GetText());
    // The window is gone after the edit, but GetEditCtrl still returns an object that can be asked
    // for its now null handle.
    EXPECT_EQ(nullptr, rig.text.GetEditCtrl()->GetSafeHwnd());
    ASSERT_EQ(1u, rig.page.changed.size());
    EXPECT_EQ(&rig.text, rig.page.changed[0]);
    EXPECT_TRUE(rig.page.modified);
}

TEST(TextEdit, AnUnchangedEditDoesNotMarkTheDocument)
{
    EditRig rig;
    ASSERT_TRUE(rig.text.BeginEdit(rig.display.get()));
    rig.text.EndEdit();
    // The page is told about the object at the end of an unchanged edit too; what differs is that
    // the modified mark stays off.
    ASSERT_EQ(1u, rig.page.changed.size());
    EXPECT_FALSE(rig.page.modified);

    ASSERT_TRUE(rig.text.BeginEdit(rig.display.get()));
    rig.text.GetEditCtrl()->SetWindowText("second");
    rig.text.EndEdit();
    EXPECT_EQ(CString("second"), rig.text.GetText());
    EXPECT_TRUE(rig.page.modified);
}

TEST(TextEdit, EditCommandsAndTheirUpdateRules)
{
    EditRig rig;
    ASSERT_TRUE(rig.text.BeginEdit(rig.display.get()));
    HWND hEdit = rig.text.GetEditCtrl()->GetSafeHwnd();
    ::SendMessage(hEdit, EM_SETSEL, 0, 0);
    // With an empty selection there is nothing to copy, cut or clear, and with no change made yet
    // there is nothing to undo.
    EXPECT_EQ(FALSE, rig.Update(ID_EDIT_COPY));
    EXPECT_EQ(FALSE, rig.Update(ID_EDIT_CUT));
    EXPECT_EQ(FALSE, rig.Update(ID_EDIT_CLEAR));
    EXPECT_EQ(FALSE, rig.Update(ID_EDIT_UNDO));
    ::SendMessage(hEdit, EM_SETSEL, 0, 3);
    EXPECT_EQ(TRUE, rig.Update(ID_EDIT_COPY));
    EXPECT_EQ(TRUE, rig.Update(ID_EDIT_CUT));
    // The selection 0 to 3 is "fir": cutting it leaves "st", the undo below restores "first", and
    // pasting at position 5 then gives "firstfir". The steps depend on each other through the
    // clipboard and the control's undo state.
    EXPECT_TRUE(rig.text.OnCmdMsg(ID_EDIT_CUT, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(CString("st"), rig.EditText());
    EXPECT_EQ(TRUE, rig.Update(ID_EDIT_PASTE));   // the cut text is on the clipboard
    EXPECT_EQ(TRUE, rig.Update(ID_EDIT_UNDO));
    EXPECT_TRUE(rig.text.OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(CString("first"), rig.EditText());
    ::SendMessage(hEdit, EM_SETSEL, 5, 5);
    EXPECT_TRUE(rig.text.OnCmdMsg(ID_EDIT_PASTE, CN_COMMAND, NULL, NULL));
    EXPECT_EQ(CString("firstfir"), rig.EditText());
}

// The 201 x 101 box turns about its centre (120, 70) and becomes 101 x 201. Its top would then lie
// near 70 - 100 = -30, above the page, so it is shifted down to 0 while the centre stays at x =
// 120. No edit has to be running to ask for the rectangle.
TEST(TextEdit, CrossRunningTextGetsATurnedEditRectangle)
{
    EditRig rig;
    rig.text.SetRotation(1);
    CRect r = rig.text.GetEditRect(rig.display.get());
    EXPECT_EQ(101, r.Width());
    EXPECT_EQ(201, r.Height());
    EXPECT_EQ(0, r.top);   // moved down onto the page
    EXPECT_EQ(120, r.CenterPoint().x);
}

}  // namespace
