/*
 * Walks the address entry wizard along its connection paths with scripted clicks, covering a
 * cancelled run and finished runs over direct cable, TCP/IP and SPX. Each test queues the whole
 * route first, and the fixture's Run then loads the entry, shows the wizard and stores the result
 * only if it was finished. The tests check which pages follow which choices, which input is
 * refused, and where Back leads. Refusals are recognised by the running total of message boxes in
 * TestApp, so the order of the steps and the numbers passed to BoxShown belong together.
 */
#include "AddressEntryWizard.h"
#include "WizardTestApp.h"
#include "resources/WizardResource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Finish appears and disappears along the route, so hidden, disabled and absent all have to count
// as not offered.
bool Usable(int nID)
{
    HWND h = SheetButton(nID);
    return h != NULL && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

bool Checked(int nID)
{
    return ::SendMessage(PageControl(nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The last message box is the one given, and none came after it.
SheetDriver::Step BoxShown(UINT nID, size_t nBoxes)
{
    // nBoxes is the total since the start of the test, not the number of new boxes. Inserting a
    // step that raises a box therefore means raising the numbers in all later steps.
    return [nID, nBoxes] {
        auto& boxes = TestApp().m_boxes;
        // Too few boxes means the message has not come yet, so the step reports that it is not
        // done. Too many fails the check below but still returns true, so the script moves on.
        if (boxes.size() < nBoxes)
            return false;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return a bool.
        EXPECT_EQ(nBoxes, boxes.size());
        EXPECT_EQ(nID, boxes.back().nIDPrompt);
        return true;
    };
}

// Holds the entry and the wizard for one run. The entry begins with a modem, an unusual baud rate
// and callback requested, and the tests rely on each of these.
class EntryWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp().m_boxes.clear();
        ClearEntry(entry);
        entry.deviceType = kDeviceModem;   // no TAPI lines here: TCP/IP is offered
        entry.tcpPort = kDefaultTcpPort;
        // A rate that the list does not contain, used to see whether a value the page cannot
        // display is still kept.
        entry.baudRate = 12345;
        entry.callbackTimeout = 30;
        entry.callbackTcpPort = kDefaultTcpPort;
        entry.requestCallback = 1;
    }
    // Returns whether the script got through all its steps, while finished tells how the wizard
    // ended. They are separate because a cancelled wizard is a full success for the script.
    bool Run(SheetDriver& drive)
    {
        wizard.Load(entry, FALSE);
        BOOL bFinished = FALSE;
        bool bDone = drive.Run([&] { bFinished = wizard.Run(NULL, _T("Address Entry Wizard")); });
        // After Cancel the entry keeps what SetUp gave it.
        if (bFinished)
            wizard.Store(entry);
        finished = bFinished != FALSE;
        return bDone;
    }
    AddrBookEntry entry;
    CAddressEntryWizard wizard;
    bool finished = false;
};

// Invalid text blocks Back as well as Next on the description and logon pages, so each mistake is
// tried with both buttons. Going back to the start at the end shows that the refused attempts did
// not disturb the order of the pages behind.
TEST_F(EntryWizard, DescriptionAndLogonRefuseNextAndBackAndBackReturnsToThePagesCameFrom)
{
    SheetDriver drive;
    drive.WaitPage(IDD_WIZ_START).Shot("entry-831-start")
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DESC)
        .SetText(IDC_DESCRIPTION, "   ").ClickButton(ID_WIZNEXT).Do(BoxShown(IDS_DESC_EMPTY, 1))
        .Then([] {
            // A refusal leaves the page in place, shows the stop icon and puts the focus in the
            // field to be corrected.
            EXPECT_EQ(IDD_WIZ_DESC, CurrentPageId());
            EXPECT_EQ((UINT)MB_ICONSTOP, TestApp().m_boxes.back().nType & MB_ICONMASK);
            EXPECT_EQ(PageControl(IDC_DESCRIPTION), ::GetFocus());
        })
        .ClickButton(ID_WIZBACK).Do(BoxShown(IDS_DESC_EMPTY, 2))
        .Then([] { EXPECT_EQ(IDD_WIZ_DESC, CurrentPageId()); })
        .SetText(IDC_DESCRIPTION, "add new entry").ClickButton(ID_WIZNEXT).Do(BoxShown(IDS_DESC_IN_USE, 3))
        .SetText(IDC_DESCRIPTION, "Office PC  ").Shot("entry-811-description")
        // a fresh way through Start and Description for the Logon page's refusals
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_START)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DESC)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGON)
        // Enter moves from the ID to the password, its text selected.
        .SetText(IDC_LOGON_ID, "me").SetText(IDC_PASSWORD, "Abc").SetText(IDC_CONFIRM, "abc")
        .Then([] { ::SetFocus(PageControl(IDC_LOGON_ID)); })
        .Key(VK_RETURN)
        .Do([] { return ::GetFocus() == PageControl(IDC_PASSWORD); })
        .Then([] {
            DWORD start = 0, end = 0;
            ::SendMessage(PageControl(IDC_PASSWORD), EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
            // From 0 to 3 covers all of "Abc", so typing after Enter would replace the old
            // password.
            EXPECT_EQ(0u, start);
            EXPECT_EQ(3u, end);
        })
        .Key(VK_RETURN)
        .Do([] { return ::GetFocus() == PageControl(IDC_CONFIRM); })
        .Shot("entry-809-logon")
        .ClickButton(ID_WIZNEXT).Do(BoxShown(IDS_PASSWORD_MISMATCH, 4))
        .Then([] {
            // "Abc" and "abc" differ only in case, which is enough for a mismatch. The focus goes
            // to the confirmation, not to the password.
            EXPECT_EQ(IDD_WIZ_LOGON, CurrentPageId());
            EXPECT_EQ((UINT)MB_ICONEXCLAMATION, TestApp().m_boxes.back().nType & MB_ICONMASK);
            EXPECT_EQ(PageControl(IDC_CONFIRM), ::GetFocus());
        })
        .ClickButton(ID_WIZBACK).Do(BoxShown(IDS_PASSWORD_MISMATCH, 5))
        .Then([] { EXPECT_EQ(IDD_WIZ_LOGON, CurrentPageId()); })
        .SetText(IDC_CONFIRM, "Abc")
        // Enter in the confirmation is the default button's: Next.
        .Then([] { ::SetFocus(PageControl(IDC_CONFIRM)); })
        .Key(VK_RETURN).WaitPage(IDD_WIZ_CONNECTION).Shot("entry-816-connection")
        .Then([] {
            // The entry asks for a modem, but that choice is disabled here, so TCP/IP is selected
            // instead.
            EXPECT_FALSE(::IsWindowEnabled(PageControl(IDC_VIA_MODEM)));
            EXPECT_TRUE(Checked(IDC_VIA_TCP));
        })
        // the refused Backs lost nothing: Logon, then Description
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_LOGON)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_DESC)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_START)
        .ClickButton(IDCANCEL);
    EXPECT_TRUE(Run(drive)) << "stopped at step " << drive.StepsDone();
    EXPECT_FALSE(finished);
    // Two for the blank description, one for the name in use and two for the password mismatch.
    EXPECT_EQ(5u, TestApp().m_boxes.size());
}

// Finish is missing on the port page, present from the baud rate page on, and gone again after
// going back to the port page. The test crosses that border in both directions before finishing.
TEST_F(EntryWizard, DirectCablePathOffersFinishFromItsSettingsAndBackTakesItAway)
{
    SheetDriver drive;
    drive.WaitPage(IDD_WIZ_START).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DESC)
        .SetText(IDC_DESCRIPTION, "Cable").ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGON)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CONNECTION)
        .ClickControl(IDC_VIA_DIRECT).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DIRECT)
        .Shot("entry-830-direct-port")
        .Then([] {
            // The first port is already selected, so Next works without a choice and COM1 is what
            // gets stored.
            EXPECT_EQ(4, ::SendMessage(PageControl(IDC_PORT_LIST), CB_GETCOUNT, 0, 0));
            EXPECT_EQ("COM1", WindowText(PageControl(IDC_PORT_LIST)));
            EXPECT_FALSE(Usable(ID_WIZFINISH));
        })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_BAUD_RATE).Shot("entry-819-baud-rate")
        .Then([] {
            EXPECT_TRUE(Usable(ID_WIZFINISH));
            EXPECT_TRUE(Usable(ID_WIZNEXT));
            EXPECT_TRUE(Usable(ID_WIZBACK));
            EXPECT_EQ(8, ::SendMessage(PageControl(IDC_BAUD_RATE), CB_GETCOUNT, 0, 0));
            // No row is selected because 12345 is not one of the eight rates.
            EXPECT_EQ(CB_ERR, ::SendMessage(PageControl(IDC_BAUD_RATE), CB_GETCURSEL, 0, 0));
        })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGGING).Shot("entry-820-logging")
        .Then([] { EXPECT_TRUE(Usable(ID_WIZFINISH)); })
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_BAUD_RATE)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_DIRECT)
        .Then([] { EXPECT_FALSE(Usable(ID_WIZFINISH)); })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_BAUD_RATE)
        .ClickControl(IDC_IGNORE_CD)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGGING)
        .ClickControl(IDC_LOG_TRANSFERS)
        .ClickButton(ID_WIZFINISH);
    EXPECT_TRUE(Run(drive)) << "stopped at step " << drive.StepsDone();
    ASSERT_TRUE(finished);
    EXPECT_STREQ("Cable", entry.name);
    EXPECT_EQ(kDeviceDirectCable, entry.deviceType);
    EXPECT_STREQ("COM1", entry.deviceName);
    // Leaving the list without a selection keeps the loaded rate; it is not replaced by 0 or by
    // the first row.
    EXPECT_EQ(12345u, entry.baudRate);
    EXPECT_EQ(1, entry.alwaysConnected);
    EXPECT_EQ(1, entry.logFileTransfers);
    // Only the transfers box was clicked, so the two logging options are stored independently.
    EXPECT_EQ(0, entry.logConnections);
    EXPECT_TRUE(TestApp().m_boxes.empty());
}

// Covers the callback pages by going back and choosing again. Prompting each time and SPX both
// lead straight to the finish page, while modem and TCP/IP each add a page of their own. Back
// returns to the page the user came from, so every branch can be tried within one run.
TEST_F(EntryWizard, TcpPathThroughTheCallbackPages)
{
    SheetDriver drive;
    drive.WaitPage(IDD_WIZ_START).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DESC)
        .SetText(IDC_DESCRIPTION, "Net").ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGON)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CONNECTION)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_TCP)
        .ClickButton(ID_WIZNEXT).Do(BoxShown(IDS_TCP_ADDRESS_EMPTY, 1))
        .SetText(IDC_NAME_EDIT, " host  ").Shot("entry-818-tcp")
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGGING)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_SECURITY).Shot("entry-821-security")
        .ClickControl(IDC_BLANK_HOST)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_ENCRYPT).Shot("entry-822-encrypt")
        .ClickControl(IDC_ENCRYPT_YES)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK).Shot("entry-823-callback")
        .ClickControl(IDC_CALLBACK_NO).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_FINISH)
        .Shot("entry-828-finish")
        .Then([] { EXPECT_FALSE(Usable(ID_WIZNEXT)); })
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_CALLBACK)
        .ClickControl(IDC_CALLBACK_YES).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK_TIMEOUT)
        .Shot("entry-832-callback-timeout");
    // One above the limit, one below zero and one that is not a number. The limits themselves, 0
    // and 999, are accepted further down.
    const char* refused[] = {"1000", "-1", "ab"};
    // Starts at 1 because the empty TCP/IP address has already raised a box.
    size_t nBoxes = 1;
    for (const char* text : refused) {
        // nBoxes is captured by copy, so the three steps wait for totals of 2, 3 and 4. By
        // reference they would all see the final 4 and wait for a fifth box.
        drive.SetText(IDC_CALLBACK_TIMEOUT, text).ClickButton(ID_WIZNEXT)
            .Do([nBoxes] { return TestApp().m_boxes.size() == nBoxes + 1; })
            .Then([] { EXPECT_EQ(IDD_WIZ_CALLBACK_TIMEOUT, CurrentPageId()); });
        ++nBoxes;
    }
    // Continues the same script after the loop. The 0 is accepted and then replaced by 999 after
    // going back, so the later value is the one stored.
    drive.SetText(IDC_CALLBACK_TIMEOUT, "0").ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK_PROMPT)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_CALLBACK_TIMEOUT)
        .SetText(IDC_CALLBACK_TIMEOUT, "999").ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK_PROMPT)
        .Shot("entry-824-callback-prompt")
        .ClickControl(IDC_PROMPT_EACH).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_FINISH)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_CALLBACK_PROMPT)
        .ClickControl(IDC_PROVIDE_NOW).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK_VIA)
        .Shot("entry-825-callback-via")
        .ClickControl(IDC_VIA_SPX).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_FINISH)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_CALLBACK_VIA)
        .ClickControl(IDC_VIA_MODEM).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK_PHONE)
        .Shot("entry-827-callback-phone")
        .Then([] {
            // the dialing location proposes what the entry lacks
            EXPECT_EQ("010", WindowText(PageControl(IDC_AREA_CODE)));
            EXPECT_EQ("United States of America (1)", WindowText(PageControl(IDC_COUNTRY)));
            // Checks that the full list of countries was loaded and not just the proposed one.
            EXPECT_GT(::SendMessage(PageControl(IDC_COUNTRY), CB_GETCOUNT, 0, 0), 100);
            EXPECT_EQ(PageControl(IDC_PHONE), ::GetFocus());
        })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_FINISH)     // a blank number is accepted
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_CALLBACK_PHONE)
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_CALLBACK_VIA)
        .ClickControl(IDC_VIA_TCP).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CALLBACK_TCP)
        .Shot("entry-826-callback-tcp")
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_FINISH)     // a blank address too
        .ClickControl(IDC_CONNECT_NOW)
        .ClickButton(ID_WIZFINISH);
    EXPECT_TRUE(Run(drive)) << "stopped at step " << drive.StepsDone();
    ASSERT_TRUE(finished);
    // ConnectNow is asked of the wizard, since the choice on the finish page is not among the
    // values checked in the entry.
    EXPECT_TRUE(wizard.ConnectNow());
    EXPECT_EQ(kDeviceTcpIp, entry.deviceType);
    EXPECT_STREQ("TCP/IP", entry.deviceName);
    EXPECT_STREQ(" host", entry.networkAddress);   // trailing blanks only
    EXPECT_EQ(1, entry.blankHostScreen);
    EXPECT_EQ(1, entry.encryption);
    EXPECT_EQ(1, entry.requestCallback);
    EXPECT_EQ(999, entry.callbackTimeout);
    EXPECT_EQ(0, entry.promptForCallback);
    // SPX and modem were chosen earlier in this run; the last choice wins.
    EXPECT_EQ(kDeviceTcpIp, entry.callbackVia);
    // The country and area code proposed on the phone page are stored although the callback
    // finally goes over TCP/IP. Passing through a page is enough to keep its values.
    EXPECT_EQ(1u, entry.callbackCountry);
    EXPECT_STREQ("010", entry.callbackAreaCode);
    EXPECT_STREQ("TCP/IP", entry.callbackModem);
}

// Finish is available on the SPX page itself, so the name must be checked and trimmed there
// without Next ever being clicked. A name of blanks is refused by Finish and the page stays.
TEST_F(EntryWizard, SpxNameTrimmedAtBothEndsAlsoWhenFinishedOnItsPage)
{
    SheetDriver drive;
    drive.WaitPage(IDD_WIZ_START).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DESC)
        .SetText(IDC_DESCRIPTION, "Spx").ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGON)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CONNECTION)
        .ClickControl(IDC_VIA_SPX).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_SPX)
        .SetText(IDC_NAME_EDIT, "   ").ClickButton(ID_WIZFINISH).Do(BoxShown(IDS_SPX_NAME_EMPTY, 1))
        .Then([] { EXPECT_EQ(IDD_WIZ_SPX, CurrentPageId()); })
        .SetText(IDC_NAME_EDIT, "  pc7  ").Shot("entry-850-spx")
        .ClickButton(ID_WIZFINISH);
    EXPECT_TRUE(Run(drive)) << "stopped at step " << drive.StepsDone();
    ASSERT_TRUE(finished);
    EXPECT_EQ(kDeviceSpx, entry.deviceType);
    EXPECT_STREQ("SPX", entry.deviceName);
    // "  pc7  " loses the blanks on both sides, whereas the TCP/IP address in the test above keeps
    // its leading one.
    EXPECT_STREQ("pc7", entry.networkAddress);
}

} // namespace
