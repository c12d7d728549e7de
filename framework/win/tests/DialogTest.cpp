// Dialog data exchange on a real dialog from the test program's template:
// values shown, read back and validated with the standard messages; and a
// modal dialog driven from a second thread.
#include "TestApp.h"
#include "TestResource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
class CDataDlg : public CDialog
{
public:
    explicit CDataDlg(CWnd* pParent = nullptr) : CDialog(IDD_DATA, pParent) {}

    // These starting values are what the first exchange shows; several tests compare the controls
    // with them.
    int m_number = 42;
    BYTE m_byte = 200;
    CString m_name = "abc";
    UINT m_unsigned = 7;
    int m_check = 1;
    int m_radio = 1;
    CString m_comboText = "Be";
    CEdit m_editNumber;
    // Counts the idle messages of the modal loop; the modal test expects at least one.
    std::atomic<int> kickIdle{ 0 };

    // The strings go in before the base class call, because that call runs the first exchange and
    // DDX_CBString can select only an entry that is already there.
    BOOL OnInitDialog() override
    {
        CComboBox* combo = (CComboBox*)GetDlgItem(IDC_COMBO);
        for (const char* text : { "Alpha", "Beta", "Gamma" })
            combo->AddString(text);
        return CDialog::OnInitDialog();
    }
    // The same list serves both directions: values go to the controls when showing and come back
    // when saving. Each DDV check follows the DDX line of its value, because a failed check
    // reports against the control exchanged last. A failure also ends the exchange, so later
    // members keep their old values.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NUMBER, m_editNumber);
        DDX_Text(pDX, IDC_NUMBER, m_number);
        DDV_MinMaxInt(pDX, m_number, 1, 99);
        DDX_Text(pDX, IDC_BYTE, m_byte);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 5);
        DDX_Text(pDX, IDC_UNSIGNED, m_unsigned);
        DDX_Check(pDX, IDC_CHECK, m_check);
        // Names the first button of the group; the value is the zero-based position within the
        // group, so 1 means IDC_RADIO_B.
        DDX_Radio(pDX, IDC_RADIO_A, m_radio);
        DDX_CBString(pDX, IDC_COMBO, m_comboText);
    }

protected:
    LRESULT OnKickIdle(WPARAM, LPARAM) { ++kickIdle; return 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

std::string Text(CWnd* dlg, int id)
{
    CString text;
    dlg->GetDlgItemText(id, text);
    return (LPCTSTR)text;
}

class DataExchangeTest : public testing::Test
{
protected:
    // Create runs the dialog's initialisation, so a test starts with the first exchange already
    // done.
    void SetUp() override
    {
        TestApp().Reset();
        ASSERT_TRUE(dlg.Create(IDD_DATA));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        TestApp().Reset();
    }
    // The first parameter is the control's ID, not a value to enter.
    void Enter(int number, const char* text) { dlg.SetDlgItemText(number, text); }
    CDataDlg dlg;
};
}

TEST_F(DataExchangeTest, TheValuesAreShownWhenTheDialogStarts)
{
    EXPECT_EQ("42", Text(&dlg, IDC_NUMBER));
    EXPECT_EQ("200", Text(&dlg, IDC_BYTE));
    EXPECT_EQ("abc", Text(&dlg, IDC_NAME));
    EXPECT_EQ("7", Text(&dlg, IDC_UNSIGNED));
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_CHECK));
    EXPECT_EQ(BST_UNCHECKED, dlg.IsDlgButtonChecked(IDC_RADIO_A));
    EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_RADIO_B));
    EXPECT_EQ(1, (int)dlg.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL));  // "Be" selects "Beta"
    // While showing, DDV_MaxChars also sets the edit control's typing limit to the same 5
    // characters.
    EXPECT_EQ(5, (int)dlg.SendDlgItemMessage(IDC_NAME, EM_GETLIMITTEXT));
    // The exchange has attached the member object to the existing edit control, so handle and
    // object lead to each other.
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER), dlg.m_editNumber.m_hWnd);
    EXPECT_EQ(&dlg.m_editNumber, CWnd::FromHandlePermanent(dlg.m_editNumber.m_hWnd));
}

TEST_F(DataExchangeTest, GoodEntriesAreReadBack)
{
    // Spaces around a number are accepted. The other entries sit at their limits: 255 is the
    // largest byte and "hello" has exactly five characters.
    Enter(IDC_NUMBER, " 17 ");
    Enter(IDC_BYTE, "255");
    Enter(IDC_NAME, "hello");
    // This is above 2147483647, the largest int, so the text has to be read as an unsigned number.
    Enter(IDC_UNSIGNED, "4000000000");
    dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    dlg.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_C, IDC_RADIO_C);
    dlg.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 2);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    // A successful exchange shows no message box.
    EXPECT_TRUE(TestApp().boxes.empty());
    EXPECT_EQ(17, dlg.m_number);
    EXPECT_EQ(255, dlg.m_byte);
    EXPECT_STREQ("hello", (LPCTSTR)dlg.m_name);
    EXPECT_EQ(4000000000u, dlg.m_unsigned);
    EXPECT_EQ(0, dlg.m_check);
    EXPECT_EQ(2, dlg.m_radio);
    EXPECT_STREQ("Gamma", (LPCTSTR)dlg.m_comboText);
}

TEST_F(DataExchangeTest, NoRadioButtonCheckedReadsAsMinusOne)
{
    // CheckRadioButton would leave one button checked, so each button is cleared separately.
    for (int id : { IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C })
        dlg.CheckDlgButton(id, BST_UNCHECKED);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(-1, dlg.m_radio);
}

// The table tells text that is no number from a number out of range. "99999999999" does not fit an
// int and counts as no integer, while 150 and 0 are read and then fail the range from 1 to 99.
TEST_F(DataExchangeTest, BadEntriesAreReportedAndTheFocusGoesToTheControl)
{
    struct Case { int control; const char* text; const char* message; } cases[] = {
        { IDC_NUMBER, "abc", "Please enter an integer." },
        { IDC_NUMBER, "12x", "Please enter an integer." },
        { IDC_NUMBER, "99999999999", "Please enter an integer." },
        { IDC_NUMBER, "150", "Please enter an integer between 1 and 99." },
        { IDC_NUMBER, "0", "Please enter an integer between 1 and 99." },
        { IDC_BYTE, "256", "Please enter an integer between 0 and 255." },
        { IDC_BYTE, "-1", "Please enter an integer between 0 and 255." },
        { IDC_NAME, "toolong", "Please enter no more than 5 characters." },
        { IDC_UNSIGNED, "-1", "Please enter a positive integer." },
    };
    // At the end of each round the focus goes to the OK button; otherwise a control still focused
    // from the round before would pass the focus check by itself.
    for (const Case& c : cases)
    {
        // Good values everywhere, then the one bad entry.
        Enter(IDC_NUMBER, "5");
        Enter(IDC_BYTE, "1");
        Enter(IDC_NAME, "ok");
        Enter(IDC_UNSIGNED, "1");
        // The first exchange limited this control to five characters.
        if (c.control == IDC_NAME)
            dlg.SendDlgItemMessage(IDC_NAME, EM_LIMITTEXT, 100);     // the user could not type it otherwise
        Enter(c.control, c.text);
        dlg.m_number = -5;
        TestApp().boxes.clear();

        EXPECT_FALSE(dlg.UpdateData(TRUE)) << c.text;
        // The assertion stops the test here when the count is wrong, because the next lines index
        // the first box.
        ASSERT_EQ(1u, TestApp().boxes.size()) << c.text;
        EXPECT_EQ(c.message, TestApp().boxes[0].text) << c.text;
        EXPECT_NE(0u, TestApp().boxes[0].type & MB_ICONEXCLAMATION);
        // The focus goes to the control at fault, its text selected.
        EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, c.control), ::GetFocus()) << c.text;
        // EM_GETSEL writes the ends of the selection through the two pointers. For "abc" they are
        // 0 and 3.
        DWORD start = 0, end = 0;
        dlg.SendDlgItemMessage(c.control, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        EXPECT_EQ(0u, start);
        EXPECT_EQ((DWORD)lstrlen(c.text), end) << c.text;
        ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDOK));
    }
}

TEST_F(DataExchangeTest, AnEqualTextIsNotRewritten)
{
    HWND edit = ::GetDlgItem(dlg.m_hWnd, IDC_NAME);
    // EM_GETMODIFY is cleared by WM_SETTEXT: a rewrite would clear the flag.
    ::SendMessage(edit, EM_SETMODIFY, TRUE, 0);
    // The control already shows "abc" from the first exchange, so the modified flag must survive;
    // "abd" differs in one letter and must be written.
    AfxSetWindowText(edit, "abc");
    EXPECT_TRUE(::SendMessage(edit, EM_GETMODIFY, 0, 0));
    AfxSetWindowText(edit, "abd");
    EXPECT_FALSE(::SendMessage(edit, EM_GETMODIFY, 0, 0));
}

TEST(ModalDialog, DrivenByMessagesFromAnotherThread)
{
    TestApp().Reset();
    // Made with new because a frame window deletes itself once its window is destroyed; the test
    // therefore ends with DestroyWindow and no delete.
    CFrameWnd* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CDataDlg dlg(owner);
    dlg.m_number = 3;

    std::atomic<int> boxes{ 0 };
    // Counts the message boxes, which is how the driver thread learns that the bad entry has been
    // rejected.
    TestApp().onMessageBox = [&] { ++boxes; };
    std::atomic<bool> ownerDisabled{ false };
    std::atomic<bool> timedOut{ false };
    // DoModal blocks this thread until the dialog closes, so the input has to come from another
    // one. Text is sent, which waits until the control has it, while the OK click is posted, so
    // the driver does not get stuck while the dialog handles it.
    std::thread driver([&] {
        auto waitFor = [&](const std::function<bool()>& done) {
            // Polls up to 500 times at 10 milliseconds, about five seconds, and then sets the flag
            // instead of waiting forever.
            for (int i = 0; i < 500 && !done(); ++i)
                ::Sleep(10);
            if (!done())
                timedOut = true;
        };
        HWND hDlg = nullptr;
        // The handle is read again at each try, since the window does not exist until DoModal has
        // created it.
        waitFor([&] { hDlg = dlg.m_hWnd; return hDlg != nullptr && ::IsWindowVisible(hDlg); });
        if (timedOut)
            return;
        // Sampled while the dialog is on the screen, because the owner is enabled again by the
        // time DoModal returns.
        ownerDisabled = !::IsWindowEnabled(owner->m_hWnd);
        HWND number = ::GetDlgItem(hDlg, IDC_NUMBER);
        ::SendMessage(number, WM_SETTEXT, 0, (LPARAM) "abc");
        ::PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
        // Without this wait the second text could replace "abc" before the first click was
        // handled, and no error would be seen.
        waitFor([&] { return boxes.load() == 1; });
        ::SendMessage(number, WM_SETTEXT, 0, (LPARAM) "64");
        ::PostMessage(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
    });
    INT_PTR result = dlg.DoModal();
    // The driver uses local variables of this test by reference, so it must finish before they are
    // checked or go out of scope.
    driver.join();
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(64, dlg.m_number);
    EXPECT_EQ(1, boxes.load());             // the bad entry kept the dialog open
    EXPECT_TRUE(ownerDisabled.load());      // the owner waited, disabled
    EXPECT_TRUE(owner->IsWindowEnabled());
    EXPECT_GT(dlg.kickIdle.load(), 0);      // the library's own loop ran
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    owner->DestroyWindow();
    TestApp().Reset();
}

// The edit control holds 50 when the dialog closes, but cancelling does not read the controls
// back, so the member keeps 3.
TEST(ModalDialog, CancelLeavesTheValuesAlone)
{
    TestApp().Reset();
    CDataDlg dlg;
    dlg.m_number = 3;
    std::thread driver([&] {
        // Waits for a visible window, by which time the first exchange has filled the controls and
        // can no longer overwrite the 50.
        for (int i = 0; i < 500 && !(dlg.m_hWnd != nullptr && ::IsWindowVisible(dlg.m_hWnd)); ++i)
            ::Sleep(10);
        HWND hDlg = dlg.m_hWnd;
        ::SendMessage(::GetDlgItem(hDlg, IDC_NUMBER), WM_SETTEXT, 0, (LPARAM) "50");
        ::PostMessage(hDlg, WM_CLOSE, 0, 0);    // the close box means Cancel
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    driver.join();
    EXPECT_EQ(3, dlg.m_number);
}

namespace
{
// Gives OK an update handler and Cancel a command handler alone, one for each way in which a
// button's state is decided.
class CButtonStates : public CCmdTarget
{
protected:
    void OnUpdateOk(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnCancelCommand() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonStates, CCmdTarget)
    ON_UPDATE_COMMAND_UI(IDOK, OnUpdateOk)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()
}

TEST_F(DataExchangeTest, DialogControlsFollowTheUpdateHandlersOfATarget)
{
    CButtonStates target;
    // TRUE asks for buttons without a handler to be disabled. Cancel escapes this because its
    // command handler is found.
    dlg.UpdateDialogControls(&target, TRUE);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDOK)));       // its handler says so
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDCANCEL)));    // it has a command handler
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_NUMBER)));  // not a command at all
    // A check box is a button by window class, but the disabling applies to push buttons, so it
    // stays enabled without a handler.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, IDC_CHECK)));
}

namespace
{
class CListsDlg : public CDialog
{
public:
    CListsDlg() : CDialog(IDD_LISTS) {}
    // Index 1 needs at least two entries in the combo box at the first exchange, so the selection
    // shows whether the list was filled in time.
    int m_comboIndex = 1;
    void DoDataExchange(CDataExchange* pDX) override { DDX_CBIndex(pDX, IDC_INITCOMBO, m_comboIndex); }
};

// The two messages are parameters so that list boxes and combo boxes can share the loop. The text
// is copied without a length check, so entries must be shorter than 64 characters. An error count
// of -1 gives an empty result.
std::vector<std::string> Items(HWND hList, UINT getCount, UINT getText)
{
    std::vector<std::string> items;
    int count = (int)::SendMessage(hList, getCount, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        char text[64] = {};
        ::SendMessage(hList, getText, i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

// One record of initialisation data: id, message, length, bytes.
void AppendRecord(std::vector<BYTE>& data, WORD nIDC, WORD nMsg, const std::string& bytes)
{
    // The length goes in as four raw bytes, matching the way ExecuteDlgInit copies it out. The
    // header is thus eight bytes, and no closing zero id is added here.
    DWORD length = (DWORD)bytes.size();
    data.insert(data.end(), { LOBYTE(nIDC), HIBYTE(nIDC), LOBYTE(nMsg), HIBYTE(nMsg) });
    data.insert(data.end(), (const BYTE*)&length, (const BYTE*)&length + sizeof length);
    data.insert(data.end(), bytes.begin(), bytes.end());
}
}

TEST(DialogInitData, ListsAreFilledFromTheTemplateBeforeTheFirstExchange)
{
    TestApp().Reset();
    CListsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LISTS));
    HWND combo = ::GetDlgItem(dlg.m_hWnd, IDC_INITCOMBO);
    EXPECT_EQ((std::vector<std::string>{ "Modem", "TCP/IP", "SPX" }), Items(combo, CB_GETCOUNT, CB_GETLBTEXT));
    // Without entries the selection would be -1.
    EXPECT_EQ(1, (int)::SendMessage(combo, CB_GETCURSEL, 0, 0));   // the exchange found its entry
    HWND list = ::GetDlgItem(dlg.m_hWnd, IDC_INITLIST);
    EXPECT_EQ((std::vector<std::string>{ "Left" }), Items(list, LB_GETCOUNT, LB_GETTEXT));
    dlg.DestroyWindow();
}

TEST(DialogInitData, DamagedDataIsRefusedAndTheRecordsBeforeItKept)
{
    TestApp().Reset();
    CListsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_LISTS));
    HWND combo = ::GetDlgItem(dlg.m_hWnd, IDC_INITCOMBO);

    std::vector<BYTE> good;
    // The explicit 6 keeps the terminating zero in the record, making it 14 bytes with its header.
    // 0x0403 is the old 16-bit number, which ExecuteDlgInit translates to CB_ADDSTRING.
    AppendRecord(good, IDC_INITCOMBO, 0x0403, std::string("First\0", 6));
    // Each tail follows one good record. Five bytes are too few for a header of eight; a length of
    // 9 exceeds the two bytes left; and 0xFFFFFFFF is compared with the zero bytes left before the
    // pointer moves, so it cannot wrap around. An empty tail simply ends the loop.
    struct Case { const char* name; std::vector<BYTE> tail; BOOL result; } cases[] = {
        { "ended by a zero id", { 0, 0 }, TRUE },
        { "ended without its zero id", {}, TRUE },
        { "a header cut short", { LOBYTE(IDC_INITCOMBO), HIBYTE(IDC_INITCOMBO), 0x03, 0x04, 9 }, FALSE },
        { "a length beyond the end", { LOBYTE(IDC_INITCOMBO), HIBYTE(IDC_INITCOMBO), 0x03, 0x04, 9, 0, 0, 0, 'a', 'b' }, FALSE },
        { "a length of four billion", { LOBYTE(IDC_INITCOMBO), HIBYTE(IDC_INITCOMBO), 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF }, FALSE },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
        std::vector<BYTE> data = good;
        data.insert(data.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(c.result, dlg.ExecuteDlgInit(data.data(), (DWORD)data.size()));
        // Strings are added record by record, so "First" is there even when the call returns
        // FALSE. The list is emptied before each case, so it cannot be left over from the one
        // before.
        EXPECT_EQ((std::vector<std::string>{ "First" }), Items(combo, CB_GETCOUNT, CB_GETLBTEXT));
    }
    dlg.DestroyWindow();
}
