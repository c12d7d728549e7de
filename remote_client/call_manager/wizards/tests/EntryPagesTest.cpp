/*
 * Drives the property sheet of an address book entry through its tabs and checks what the user
 * sees and what ends up in the entry. A run goes in a fixed order: queue the steps, Load the entry
 * into the pages, Run the sheet, and Store back only after OK. The controls that should show or be
 * enabled come from the rule functions, such as ConnectionControlsShown, and are compared with the
 * live windows. Message boxes collect in the shared TestApp, so tests count them from the start of
 * the test.
 */
#include "EntryPageRules.h"
#include "EntryPropertyPages.h"
#include "WizardTestApp.h"
#include "resources/WizardResource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A click on the device list's row with that text.
SheetDriver::Step ClickDevice(const char* name)
{
    // Copied into a string that the step owns, because the step runs long after this function has
    // returned and the search reads the text at that time.
    std::string text = name;
    return [text] {
        HWND hList = PageControl(IDC_DEVICE_LIST);
        LVFINDINFOA find = {};
        find.flags = LVFI_STRING;
        find.psz = text.c_str();
        // Starting from -1 searches the whole list. The result is -1 when no row has that text,
        // and the step then returns false without clicking.
        int nItem = (int)::SendMessage(hList, LVM_FINDITEMA, (WPARAM)-1, (LPARAM)&find);
        RECT rect = {};
        rect.left = LVIR_LABEL;
        if (nItem < 0 || !::SendMessage(hList, LVM_GETITEMRECT, nItem, (LPARAM)&rect))
            return false;
        ::SendMessage(hList, LVM_ENSUREVISIBLE, nItem, FALSE);
        ::SendMessage(hList, LVM_GETITEMRECT, nItem, (LPARAM)&rect);
        ::MapWindowPoints(hList, NULL, (POINT*)&rect, 2);
        // Ten pixels in from the left edge and halfway down the row: with top 40 and bottom 56 the
        // click is at 48. ClickAt gets screen coordinates, hence the mapping just before.
        ClickAt(CPoint(rect.left + 10, (rect.top + rect.bottom) / 2));
        // True says only that the click was made. Callers add a step that waits for SelectedDevice
        // to change before they check any controls.
        return true;
    };
}

// Gives an empty string when no row is selected, since the buffer starts empty and is filled only
// for a valid index.
std::string SelectedDevice()
{
    HWND hList = PageControl(IDC_DEVICE_LIST);
    int nItem = (int)::SendMessage(hList, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
    char text[64] = "";
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (nItem >= 0)
        ::SendMessage(hList, LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
    return text;
}

// The type-dependent controls that show on the current page.
std::set<int> ShownOf(const std::set<int>& ids)
{
    // IsWindowVisible also requires the parent windows to be visible, so the result is meaningful
    // only while the page that owns these controls is the current one.
    std::set<int> shown;
    for (int id : ids)
        if (::IsWindowVisible(PageControl(id)))
            shown.insert(id);
    return shown;
}

std::set<int> EnabledOf(const std::set<int>& ids)
{
    // A hidden control can still be enabled, so this set is independent of the one from ShownOf
    // and is compared separately.
    std::set<int> enabled;
    for (int id : ids)
        if (::IsWindowEnabled(PageControl(id)))
            enabled.insert(id);
    return enabled;
}

// Starts each test from an entry with a device that is not in the list, a password, and callback
// requested with a prompt. The tests rely on these values for the first state of the controls.
class EntryPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp().m_boxes.clear();
        ClearEntry(entry);
        SET_ENTRY_TEXT(entry, name, "Host");
        SET_ENTRY_TEXT(entry, password, "Pw");
        entry.deviceType = kDeviceDirectCable;
        SET_ENTRY_TEXT(entry, deviceName, "COM9");   // no longer there
        entry.baudRate = 9600;
        entry.tcpPort = kDefaultTcpPort;
        entry.callbackTcpPort = kDefaultTcpPort;
        entry.requestCallback = 1;
        entry.promptForCallback = 1;
        entry.callbackTimeout = 45;
        // A recognisable pattern, so that a test can tell whether the block survives a change of
        // device.
        std::memset(entry.tapiDevConfig, 0x5A, sizeof entry.tapiDevConfig);
    }
    // Reports a script that got stuck as a failure and returns whether the sheet ended with OK.
    // After Cancel nothing is stored, so the caller's entry stays as it was.
    BOOL Run(SheetDriver& drive, BOOL bDefaults)
    {
        pages.Load(entry, bDefaults);
        BOOL bOK = FALSE;
        EXPECT_TRUE(drive.Run([&] { bOK = pages.Run(NULL, _T("Host Properties"), FALSE); }))
            << "stopped at step " << drive.StepsDone();
        if (bOK)
            pages.Store(entry);
        return bOK;
    }
    AddrBookEntry entry;
    CEntryPropertyPages pages;
};

// Opens the sheet twice. With defaults the logon fields are greyed and leaving the tab raises no
// complaint. With a real entry a confirmation of "pw" against "Pw" blocks both the tab change and
// OK, so case matters. Tabs are numbered from 0, which makes ClickTab(2) the third.
TEST_F(EntryPages, DefaultsGreyTheLogonAndAMismatchKeepsTheTab)
{
    SheetDriver drive;
    drive.WaitPage(IDD_LOGIN_OPTIONS_PROP).Shot("props-814-logon-defaults")
        .Then([] {
            EXPECT_FALSE(::IsWindowEnabled(PageControl(IDC_LOGON_ID)));
            EXPECT_FALSE(::IsWindowEnabled(PageControl(IDC_PASSWORD)));
            EXPECT_FALSE(::IsWindowEnabled(PageControl(IDC_PROP_CONFIRM)));
            EXPECT_TRUE(::IsWindowEnabled(PageControl(IDC_PROP_LOG_CONNECTIONS)));
        })
        .Do(ClickTab(2)).WaitPage(IDD_DIAL_DIR_PROP)   // the unchanged confirmation passes
        .ClickButton(IDCANCEL);
    EXPECT_FALSE(Run(drive, TRUE));
    EXPECT_TRUE(TestApp().m_boxes.empty());

    // A second sheet gets its own pages object, so nothing carries over from the first run.
    CEntryPropertyPages second;
    SheetDriver mismatch;
    mismatch.WaitPage(IDD_LOGIN_OPTIONS_PROP)
        .SetText(IDC_PROP_CONFIRM, "pw")
        .Do(ClickTab(2)).Do([] { return TestApp().m_boxes.size() == 1; })
        .Then([] {
            EXPECT_EQ((UINT)IDS_PASSWORD_MISMATCH, TestApp().m_boxes[0].nIDPrompt);
            // The mask leaves only the icon bits of the type, so the buttons of the box do not
            // affect the comparison.
            EXPECT_EQ((UINT)MB_ICONEXCLAMATION, TestApp().m_boxes[0].nType & MB_ICONMASK);
            EXPECT_EQ(IDD_LOGIN_OPTIONS_PROP, CurrentPageId());
        })
        .ClickButton(IDOK).Do([] { return TestApp().m_boxes.size() == 2; })
        .SetText(IDC_PROP_CONFIRM, "Pw").SetText(IDC_PASSWORD, "Pw")
        .ClickControl(IDC_PROP_LOG_TRANSFERS)
        .ClickButton(IDOK);
    second.Load(entry, FALSE);
    BOOL bOK = FALSE;
    EXPECT_TRUE(mismatch.Run([&] { bOK = second.Run(NULL, _T("Host Properties"), FALSE); }))
        << "stopped at step " << mismatch.StepsDone();
    EXPECT_TRUE(bOK);
    second.Store(entry);
    EXPECT_EQ(1, entry.logFileTransfers);
    EXPECT_STREQ("Pw", entry.password);
}

// The stored COM9 is not among the devices, so the page falls back to the first row. The test then
// moves from COM2 to SPX and back to COM2, checking each time that the visible controls follow the
// selection.
TEST_F(EntryPages, AVanishedDeviceGivesTheFirstAndTheControlsFollowTheChoice)
{
    const std::set<int>& typeControls = ConnectionTypeControls();
    SheetDriver drive;
    drive.WaitPage(IDD_LOGIN_OPTIONS_PROP).Do(ClickTab(1)).WaitPage(IDD_DIAL_DIR_DEVICE)
        .Shot("props-807-connection-first")
        .Then([&] {
            // no modems under Wine: TCP/IP is the first device
            EXPECT_EQ("TCP/IP", SelectedDevice());
            EXPECT_EQ(ConnectionControlsShown(kDeviceTcpIp), ShownOf(typeControls));
            // The count depends on the machine: a modem or another port would add a row.
            EXPECT_EQ(6, ::SendMessage(PageControl(IDC_DEVICE_LIST), LVM_GETITEMCOUNT, 0, 0));
        })
        .Do(ClickDevice("COM2"))
        .Do([] { return SelectedDevice() == "COM2"; })
        .Shot("props-807-connection-com2")
        .Then([&] {
            EXPECT_EQ(ConnectionControlsShown(kDeviceDirectCable), ShownOf(typeControls));
            EXPECT_EQ("9600", WindowText(PageControl(IDC_BAUD_RATE)));
        })
        .Do(ClickDevice("SPX"))
        .Do([] { return SelectedDevice() == "SPX"; })
        .Then([&] { EXPECT_EQ(ConnectionControlsShown(kDeviceSpx), ShownOf(typeControls)); })
        .SetText(IDC_NAME_EDIT, "far")
        .Do(ClickDevice("COM2"))
        .Do([] { return SelectedDevice() == "COM2"; })
        .ClickControl(IDC_IGNORE_CD)
        .ClickButton(IDOK);
    EXPECT_TRUE(Run(drive, FALSE));
    EXPECT_EQ(kDeviceDirectCable, entry.deviceType);
    EXPECT_STREQ("COM2", entry.deviceName);
    EXPECT_EQ(1, entry.alwaysConnected);
    // The address was typed while SPX was selected and is kept although the final device is a
    // cable, so text in controls that are now hidden is still stored.
    EXPECT_STREQ("far", entry.networkAddress);
    EXPECT_EQ(9600u, entry.baudRate);
    // The change from COM9 to COM2 left the pattern alone.
    EXPECT_EQ(0x5A, entry.tapiDevConfig[127]);
}

TEST_F(EntryPages, OKWithoutVisitingKeepsTheDeviceAndCancelKeepsEverything)
{
    SheetDriver drive;
    drive.WaitPage(IDD_LOGIN_OPTIONS_PROP).Do(ClickTab(2)).WaitPage(IDD_DIAL_DIR_PROP)
        .Shot("props-806-security")
        .ClickControl(IDC_DIR_CHECK3).ClickButton(IDCANCEL);
    // The steps above are only queued at this point, so this copy is still taken before the sheet
    // opens.
    AddrBookEntry before = entry;
    EXPECT_FALSE(Run(drive, FALSE));
    // Compares the whole entry byte by byte, so a change to any field would show, not just to the
    // option clicked before Cancel.
    EXPECT_EQ(0, std::memcmp(&before, &entry, sizeof entry));

    CEntryPropertyPages second;
    SheetDriver ok;
    ok.WaitPage(IDD_LOGIN_OPTIONS_PROP).Do(ClickTab(2)).WaitPage(IDD_DIAL_DIR_PROP)
        .ClickControl(IDC_DIR_CHECK3).ClickButton(IDOK);
    second.Load(entry, FALSE);
    BOOL bOK = FALSE;
    EXPECT_TRUE(ok.Run([&] { bOK = second.Run(NULL, _T("Host Properties"), FALSE); }));
    EXPECT_TRUE(bOK);
    second.Store(entry);
    // The same click as in the cancelled run, this time kept by OK.
    EXPECT_EQ(1, entry.encryption);
    // the Connection page was never shown: its values stay as loaded
    EXPECT_STREQ("COM9", entry.deviceName);
}

// Goes through the prompt, TCP/IP and SPX states, then switches the request off, which must
// disable all of the choices, and on again. A timeout of 70000, which does not fit in 16 bits, is
// refused with one box and the page stays; 120 is accepted.
TEST_F(EntryPages, CallbackControlsFollowTheChoicesAndTheTimeoutIsBounded)
{
    const std::set<int>& choiceControls = CallbackChoiceControls();
    SheetDriver drive;
    drive.WaitPage(IDD_LOGIN_OPTIONS_PROP).Do(ClickTab(3)).WaitPage(IDD_CALLBACK_PROP)
        .Shot("props-815-callback-prompt")
        .Then([&] {
            // The second argument is 0 for prompting and 1 for a fixed callback; the third is 1
            // for TCP/IP and 2 for SPX. The fixture asks for a prompt, hence 0 here.
            CallbackControls expected = CallbackControlStates(TRUE, 0, 0);
            EXPECT_EQ(expected.enabled, EnabledOf(choiceControls));
            EXPECT_EQ(expected.shown, ShownOf(choiceControls));
            EXPECT_EQ("010", WindowText(PageControl(IDC_AREA_CODE)));
        })
        .ClickControl(IDC_CALLBACK_ALWAYS).ClickControl(IDC_CALLBACK_VIA_TCP)
        .Do([&] { return EnabledOf(choiceControls) == CallbackControlStates(TRUE, 1, 1).enabled; })
        .Then([&] { EXPECT_EQ(CallbackControlStates(TRUE, 1, 1).shown, ShownOf(choiceControls)); })
        .Shot("props-815-callback-tcp")
        .ClickControl(IDC_CALLBACK_VIA_SPX)
        .Do([&] { return ShownOf(choiceControls) == CallbackControlStates(TRUE, 1, 2).shown; })
        .ClickControl(IDC_CALLBACK_REQUEST)
        .Do([&] { return EnabledOf(choiceControls).empty(); })
        .ClickControl(IDC_CALLBACK_REQUEST)
        .SetText(IDC_CALLBACK_TIMEOUT, "70000")
        .ClickButton(IDOK).Do([] { return TestApp().m_boxes.size() == 1; })
        .Then([] { EXPECT_EQ(IDD_CALLBACK_PROP, CurrentPageId()); })
        .SetText(IDC_CALLBACK_TIMEOUT, "120")
        .ClickButton(IDOK);
    EXPECT_TRUE(Run(drive, FALSE));
    EXPECT_EQ(1, entry.requestCallback);
    EXPECT_EQ(0, entry.promptForCallback);
    // The entry stores the device constant, not the position of the radio button.
    EXPECT_EQ(kDeviceSpx, entry.callbackVia);
    EXPECT_EQ(120, entry.callbackTimeout);
}

} // namespace
