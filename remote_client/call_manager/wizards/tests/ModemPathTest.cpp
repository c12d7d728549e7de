// The modem paths over the tests' own TAPI (Wine's has no lines): the
// wizard's Modem Selection and Telephone Number pages, and the modem's
// configuration edited on the Default Settings sheet.
#include "AddressEntryWizard.h"
#include "EntryPropertyPages.h"
#include "FakeProfile.h"
#include "FakeTapi.h"
#include "WizardTestApp.h"
#include "resources/WizardResource.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test a fresh fake with two lines and an empty record of message boxes, so a script
// can wait for an exact number of boxes.
class ModemPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_fake = FakeTapi();
        // Modem A is entry 1 here but sorts first by name, so the tests can tell a list position
        // from a line number.
        g_fake.lines = {Line("Modem B"), Line("Modem A")};
        CTapiLines::SetFunctions(&kFake);
        TestApp().m_boxes.clear();
    }
    // Google Test runs this even after an ASSERT has ended a test early, so the fake's table does
    // not stay set for the next test.
    void TearDown() override { CTapiLines::SetFunctions(nullptr); }
};

TEST_F(ModemPath, WizardPicksTheFirstModemForAVanishedOneAndChecksTheNumber)
{
    AddrBookEntry entry;
    ClearEntry(entry);
    entry.deviceType = kDeviceModem;
    // Neither fake line has this name, so the wizard cannot select the stored modem and has to
    // fall back to one in its list.
    SET_ENTRY_TEXT(entry, deviceName, "Gone Modem");
    CAddressEntryWizard wizard;   // its pages ask TAPI as they are made
    wizard.Load(entry, FALSE);
    // The calls below only queue steps; they run later from a timer, while the modal loop inside
    // drive.Run is going.
    SheetDriver drive;
    drive.WaitPage(IDD_WIZ_START).ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_DESC)
        .SetText(IDC_DESCRIPTION, "Dial").ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_LOGON)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_CONNECTION)
        .Then([] {
            EXPECT_TRUE(::IsWindowEnabled(PageControl(IDC_VIA_MODEM)));
            EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_VIA_MODEM), BM_GETCHECK, 0, 0));
        })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_MODEM).Shot("entry-829-modem")
        .Then([] {
            EXPECT_EQ(2, ::SendMessage(PageControl(IDC_MODEM_LIST), CB_GETCOUNT, 0, 0));
            EXPECT_EQ("Modem A", WindowText(PageControl(IDC_MODEM_LIST)));   // sorted, the first
        })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_PHONE).Shot("entry-817-phone")
        .Then([] {
            EXPECT_EQ("030", WindowText(PageControl(IDC_AREA_CODE)));
            // the fake gives this name unterminated: its last byte goes
            EXPECT_EQ("Nordma (49)", WindowText(PageControl(IDC_COUNTRY)));
            EXPECT_EQ(PageControl(IDC_PHONE), ::GetFocus());
            EXPECT_TRUE(::IsWindowEnabled(SheetButton(ID_WIZFINISH)));
        })
        .ClickButton(ID_WIZNEXT)
        .Do([] { return TestApp().m_boxes.size() == 1; })
        .Then([] {
            // Next with an empty phone number is refused: the box is recorded, not shown, and the
            // page stays up.
            EXPECT_EQ((UINT)IDS_PHONE_EMPTY, TestApp().m_boxes[0].nIDPrompt);
            EXPECT_EQ(IDD_WIZ_PHONE, CurrentPageId());
        })
        .ClickButton(ID_WIZFINISH).Do([] { return TestApp().m_boxes.size() == 2; })
        .ClickButton(ID_WIZBACK).WaitPage(IDD_WIZ_MODEM)      // Back is allowed
        .Then([] { EXPECT_EQ(1u + 1u, TestApp().m_boxes.size()); })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_WIZ_PHONE)
        .SetText(IDC_PHONE, "555 1234  ")
        .ClickButton(ID_WIZFINISH);
    BOOL bFinished = FALSE;
    EXPECT_TRUE(drive.Run([&] { bFinished = wizard.Run(NULL, _T("Address Entry Wizard")); }))
        << "stopped at step " << drive.StepsDone();
    // Stop here if the wizard was cancelled, as the driver does on a timeout, since the fields
    // below describe a finished run.
    ASSERT_TRUE(bFinished);
    wizard.Store(entry);
    EXPECT_EQ(kDeviceModem, entry.deviceType);
    EXPECT_STREQ("Modem A", entry.deviceName);
    EXPECT_EQ(49u, entry.country);
    EXPECT_STREQ("030", entry.areaCode);
    // Typed with two blanks behind the number: those are cut, the inner one stays.
    EXPECT_STREQ("555 1234", entry.phoneNumber);
}

TEST_F(ModemPath, ModemConfigurationEditedOnTheDefaultsSheetIsKept)
{
    CFakeProfile profile;
    AddrBookEntry defaults;
    LoadDefaultEntry(profile, "Modem A", &defaults);
    // The device page shows its properties button for a modem, and the script below clicks it.
    defaults.deviceType = kDeviceModem;
    CEntryPropertyPages pages;
    pages.Load(defaults, TRUE);
    SheetDriver drive;
    drive.WaitPage(IDD_LOGIN_OPTIONS_PROP).Do(ClickTab(1)).WaitPage(IDD_DIAL_DIR_DEVICE)
        .Then([] { EXPECT_TRUE(::IsWindowVisible(PageControl(IDC_DEVICE_PROPERTIES))); })
        .ClickControl(IDC_DEVICE_PROPERTIES)
        .Do([] { return g_fake.editCalls == 1; })
        .ClickButton(IDOK);
    BOOL bOK = FALSE;
    EXPECT_TRUE(drive.Run([&] { bOK = pages.Run(NULL, _T("Default Settings"), FALSE); }))
        << "stopped at step " << drive.StepsDone();
    ASSERT_TRUE(bOK);
    pages.Store(defaults);
    // Nine bytes are the prefix without a terminator. The ASSERT keeps an unedited buffer from
    // going on to the save and load, where it would compare equal.
    ASSERT_EQ(0, std::memcmp("EDITED-1-", defaults.tapiDevConfig, 9));   // "Modem A" is line 1
    SaveDefaultEntry(profile, &defaults);
    AddrBookEntry loaded;
    LoadDefaultEntry(profile, "Modem A", &loaded);
    // Compared as raw bytes over the whole array, so what follows the prefix must survive the
    // profile as well.
    EXPECT_EQ(0, std::memcmp(defaults.tapiDevConfig, loaded.tapiDevConfig, sizeof loaded.tapiDevConfig));
}

} // namespace
