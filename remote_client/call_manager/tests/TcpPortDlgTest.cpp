// The TCP/IP port dialog run modally and driven by real clicks and keys.
#include "InputScript.h"
#include "TcpPortDlg.h"
#include "WinTestApp.h"
#include "resources/CallManagerResource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looks the window up by its caption on each call, so NULL means the dialog is not open; RunDialog
// relies on that to tell a closed dialog from a refused OK.
HWND Dialog()
{
    return ::FindWindowA(NULL, "TCP/IP Port");
}

HWND Control(int id)
{
    return ::GetDlgItem(Dialog(), id);
}

// In screen coordinates, as GetWindowRect gives them: a control spanning 100 to 180 across and 40
// to 64 down yields (140, 52).
CPoint CentreOf(int id)
{
    RECT rect;
    ::GetWindowRect(Control(id), &rect);
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::string Text(int id)
{
    char text[64] = {};
    ::GetWindowTextA(Control(id), text, sizeof text);
    return text;
}

// What the dialog showed when it opened.
struct OpenState {
    bool defaultChecked = false;
    bool editEnabled = false;
    bool labelEnabled = false;
    std::string edit;
    std::string label;
};

// The edit's last text is filled only when the dialog was still open after the actions; otherwise
// it stays empty.
struct DialogRun {
    INT_PTR result = 0;
    UINT port = 0;
    OpenState open;
    int boxes = 0;
    bool stayedAfterBox = false;
    std::string editAtEnd;
};

// A plain function pointer, so the lambdas passed as actions cannot capture anything.
typedef void (*Actions)(InputScript&);

// Builds the whole script first and then runs it. DoModal does not return until the dialog closes,
// so the steps after it act while its modal loop is running. The steps hold references to locals
// here, which is why Run must finish before this function returns.
DialogRun RunDialog(UINT callerPort, Actions actions)
{
    DialogRun run;
    CTcpPortDlg dlg;
    dlg.m_nPort = callerPort;
    // The application's count keeps growing across runs, so only the difference belongs to this
    // one.
    int boxesBefore = TestApp().m_nBoxes;
    InputScript script;
    script.Then([&] { run.result = dlg.DoModal(); });
    for (int i = 0; i < 5; ++i)
        script.Then([] {});
    script.Then([&] {
        HWND hDlg = Dialog();
        run.open.defaultChecked = ::IsDlgButtonChecked(hDlg, IDC_TCP_USE_DEFAULT) == BST_CHECKED;
        run.open.editEnabled = ::IsWindowEnabled(Control(IDC_TCP_PORT_EDIT)) != FALSE;
        run.open.labelEnabled = ::IsWindowEnabled(Control(IDC_TCP_DEFAULT_LABEL)) != FALSE;
        run.open.edit = Text(IDC_TCP_PORT_EDIT);
        run.open.label = Text(IDC_TCP_DEFAULT_LABEL);
        SaveScreenshot(hDlg, callerPort == 8080 ? "tcpport-specify.bmp" : "tcpport-default.bmp");
    });
    actions(script);
    script.Then([&] {
        // A dialog still open here has refused its OK: record it, then cancel.
        run.boxes = TestApp().m_nBoxes - boxesBefore;
        if (Dialog() != NULL) {
            run.stayedAfterBox = ::IsWindowVisible(Dialog()) != FALSE;
            run.editAtEnd = Text(IDC_TCP_PORT_EDIT);
            ::SendMessage(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }
    });
    for (int i = 0; i < 5; ++i)
        script.Then([] {});
    // EXPECT rather than ASSERT: a script that fails still lets the function return what was
    // recorded.
    EXPECT_TRUE(script.Run(15000));
    run.port = dlg.m_nPort;
    return run;
}

// Moves to the control when the step runs, once the dialog is there.
void ClickOn(InputScript& s, int id)
{
    s.Then([id] { SendMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, CentreOf(id)); }).Click();
}

void ClickOk(InputScript& s)
{
    ClickOn(s, IDOK);
}

// The digits are read while the script is built, but the clicks and the selection happen when it
// runs. Characters double as key codes, which works for digits and capital letters only.
void TypeInEdit(InputScript& s, const char* digits)
{
    ClickOn(s, IDC_TCP_PORT_EDIT);
    // With all the text selected, the first key replaces it; otherwise "0" would be added to the
    // "8080" already there.
    s.Then([] { ::SendMessage(Control(IDC_TCP_PORT_EDIT), EM_SETSEL, 0, -1); });
    for (const char* p = digits; *p; ++p)
        s.Key((WORD)*p);
}

TEST(TcpPortDlg, TheCallersPortChoosesTheOpeningState)
{
    // No port (0) and the default port open alike, and OK turns the 0 into 5414.
    for (UINT port : {0u, 5414u}) {
        DialogRun run = RunDialog(port, ClickOk);
        EXPECT_TRUE(run.open.defaultChecked) << port;
        EXPECT_FALSE(run.open.editEnabled) << port;
        EXPECT_TRUE(run.open.labelEnabled) << port;
        EXPECT_EQ("5414", run.open.edit) << port;
        EXPECT_EQ("5414", run.open.label) << port;
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(5414u, run.port);
        EXPECT_EQ(0, run.boxes);
    }
    DialogRun run = RunDialog(8080, ClickOk);
    EXPECT_FALSE(run.open.defaultChecked);
    EXPECT_TRUE(run.open.editEnabled);
    EXPECT_FALSE(run.open.labelEnabled);
    EXPECT_EQ("8080", run.open.edit);
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(8080u, run.port);
}

TEST(TcpPortDlg, PortsOutOfRangeAreRefusedAndTheDialogStays)
{
    for (const char* typed : {"70000", "0", "12A"}) {
        // Static so that the captureless lambda below can reach the value of the current round.
        static const char* s_typed;
        s_typed = typed;
        DialogRun run = RunDialog(8080, [](InputScript& s) {
            TypeInEdit(s, s_typed);
            ClickOk(s);
        });
        // One box, a dialog still visible, then the cancel sent by RunDialog, which is where
        // IDCANCEL comes from.
        EXPECT_EQ(1, run.boxes) << typed;
        EXPECT_TRUE(run.stayedAfterBox) << typed;
        EXPECT_EQ(IDCANCEL, run.result) << typed;
    }
    EXPECT_EQ(MB_ICONEXCLAMATION, TestApp().m_nLastType & MB_ICONMASK) << TestApp().m_strLastBox;
}

TEST(TcpPortDlg, TheDefaultChoiceResetsABadPortWithoutAMessage)
{
    // The same "0" that is refused above passes here, because the default is chosen before OK.
    DialogRun run = RunDialog(8080, [](InputScript& s) {
        TypeInEdit(s, "0");
        ClickOn(s, IDC_TCP_USE_DEFAULT);
        s.Then([] {});
        ClickOk(s);
    });
    EXPECT_EQ(0, run.boxes);
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(5414u, run.port);
}

TEST(TcpPortDlg, TheEditTakesFiveCharacters)
{
    // The sixth key is dropped, leaving 12345, which is within the range of a port.
    DialogRun run = RunDialog(8080, [](InputScript& s) {
        TypeInEdit(s, "123456");
        ClickOk(s);
    });
    EXPECT_EQ(0, run.boxes);
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(12345u, run.port);
}

TEST(TcpPortDlg, SpecifyingSelectsTheEditForTyping)
{
    // Starts with the edit disabled and showing 5414; a result of 9000 proves the typed digits
    // replaced that text instead of joining it.
    DialogRun run = RunDialog(5414, [](InputScript& s) {
        ClickOn(s, IDC_TCP_SPECIFY);
        s.Then([] {});
        // Typed straight away: the edit has the focus and its text selected.
        s.Key('9').Key('0').Key('0').Key('0');
        ClickOk(s);
    });
    EXPECT_EQ(0, run.boxes);
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(9000u, run.port);
}

}  // namespace
