/*
 * Runs the configuration wizard end to end against a scratch registry key, with scripted clicks in
 * place of a user. Each test seeds the profile store through Load, queues its steps on a
 * SheetDriver, and then starts RunConfigWizard inside drive.Run, so nothing queued happens before
 * that call. Steps act on whichever page is current, which is why a WaitPage follows each page
 * change. Afterwards the tests compare the return value, the number of callback calls, the message
 * boxes recorded in the shared TestApp and the stored settings.
 */
#include "ConfigWizard.h"
#include "WizardSheet.h"
#include "AppProfileStore.h"
#include "WizardTestApp.h"
#include "resources/WizardResource.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <map>
#include <string>

namespace {

// SetUp deletes this key with everything below it, so it must name a key that holds nothing but
// test data.
const char kAppKey[] = "Software\\Luma Tests\\CallManagerWizardTests";

// Flattens a key and its subkeys into one map, so that two states of the registry can be compared
// with a single ==. The type goes in front of the bytes: a REG_DWORD of 3 in General Settings
// becomes "/General Settings/name" with "4:" and the bytes 03 00 00 00. A change of type alone
// therefore shows as well.
void DumpKey(HKEY hKey, const std::string& path, std::map<std::string, std::string>& out)
{
    char name[256];
    BYTE data[1024];
    for (DWORD i = 0;; ++i) {
        // The registry call overwrites both sizes with the lengths it found, so they are set again
        // on each pass; otherwise a short name would leave too little room for the next one.
        DWORD cchName = sizeof name, cbData = sizeof data, type = 0;
        if (::RegEnumValueA(hKey, i, name, &cchName, NULL, &type, data, &cbData) != ERROR_SUCCESS)
            break;
        // The string is built from cbData and not from a terminator, so zero bytes inside a value
        // are kept and compared.
        out[path + "/" + name] = std::to_string(type) + ":" + std::string((const char*)data, cbData);
    }
    for (DWORD i = 0;; ++i) {
        DWORD cchName = sizeof name;
        if (::RegEnumKeyExA(hKey, i, name, &cchName, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        HKEY hSub;
        if (::RegOpenKeyExA(hKey, name, 0, KEY_READ, &hSub) == ERROR_SUCCESS) {
            DumpKey(hSub, path + "/" + name, out);
            ::RegCloseKey(hSub);
        }
    }
}

// A key that does not exist gives an empty map, not an error. Two empty maps are equal, so a
// before and after comparison proves something only if the first dump is known to hold values.
std::map<std::string, std::string> DumpSettings()
{
    std::map<std::string, std::string> out;
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        DumpKey(hKey, "", out);
        ::RegCloseKey(hKey);
    }
    return out;
}

// The fixture is built anew for each test, but the registry and TestApp outlive it, so SetUp
// clears both.
class ConfigWizard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, kAppKey);
        TestApp().m_boxes.clear();
    }
    // Writes the starting values first and then loads settings from the same store, so memory and
    // registry agree when the wizard opens. A test that needs another stored value has to write it
    // before calling Load.
    void Load(BOOL bFirstRun)
    {
        profile.WriteProfileInt("Application Information", "First Time", bFirstRun ? 1 : 0);
        profile.WriteProfileInt("General Settings", "Bitmap Cache Size", 3);
        profile.WriteProfileInt("Communications Settings", "Redial Attempts", 4);
        settings.LoadSettings(profile, "THISPC", nullptr, 0);
    }
    // The default of 12345 is a value no test expects, so a setting that was never written fails
    // the comparison instead of passing as 0.
    UINT Int(const char* section, const char* name) { return (UINT)profile.GetProfileInt(section, name, 12345); }

    CAppProfileStore profile{TestApp()};
    CCallManagerSettings settings;
};

// A button counts as usable only when it exists, shows and is enabled, so a hidden Finish and a
// greyed one give the same answer.
bool Usable(int nID)
{
    HWND h = SheetButton(nID);
    return h != NULL && ::IsWindowVisible(h) && ::IsWindowEnabled(h);
}

// Back and Next, Next only or Back and Finish, as the page's place says.
void ExpectButtons(bool bBack, bool bNext, bool bFinish)
{
    EXPECT_EQ(bBack, Usable(ID_WIZBACK)) << "Back on " << CurrentPageId();
    EXPECT_EQ(bNext, Usable(ID_WIZNEXT)) << "Next on " << CurrentPageId();
    EXPECT_EQ(bFinish, Usable(ID_WIZFINISH)) << "Finish on " << CurrentPageId();
}

// Changes a text and a radio button on the way, so there are unsaved edits to lose when Cancel is
// clicked. The start page plus the four in the array make five.
TEST_F(ConfigWizard, CancelOnTheFifthPageLeavesTheRegistryAsItWas)
{
    Load(FALSE);
    auto before = DumpSettings();
    // Without stored values the final comparison would hold even if the dump read nothing.
    ASSERT_FALSE(before.empty());
    SheetDriver drive;
    drive.WaitPage(IDD_CFG_START);
    UINT pages[] = {IDD_CFG_COMPUTER_NAME, IDD_CFG_FULL_SCREEN, IDD_CFG_SCALE_SCREEN, IDD_CFG_SYSTEM_KEYS};
    for (UINT id : pages) {
        drive.ClickButton(ID_WIZNEXT).WaitPage(id);
        // Queued after the WaitPage for the same id, so the text goes to the page that has just
        // opened.
        if (id == IDD_CFG_COMPUTER_NAME)
            drive.SetText(IDC_NAME_EDIT, "x");
    }
    drive.ClickControl(IDC_KEYS_HERE).ClickButton(IDCANCEL);
    // Starting at -1 tells a returned 0 apart from a wizard that never returned.
    int result = -1, calls = 0;
    EXPECT_TRUE(drive.Run([&] {
        result = RunConfigWizard(NULL, settings, profile, TRUE, [&] { return ++calls; });
    })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, calls);
    EXPECT_EQ(before, DumpSettings());
}

TEST_F(ConfigWizard, WalkedWithTheRangeCheckTheSpinWrapAndThePerformanceSkip)
{
    // Written before Load so that the wizard starts from a value other than 0 or 1. The keys page
    // then shows the IDC_KEYS_HERE choice, and finishing stores 0.
    profile.WriteProfileInt("General Settings", "Windows Shortcut Keys Destination", 2);
    Load(FALSE);
    SheetDriver drive;
    drive.WaitPage(IDD_CFG_START).Shot("cfg-836-start")
        .Then([] { ExpectButtons(false, true, false); })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_COMPUTER_NAME)
        .Then([] { EXPECT_EQ("THISPC", WindowText(PageControl(IDC_NAME_EDIT))); })
        .SetText(IDC_NAME_EDIT, "DESK").Shot("cfg-839-computer-name")
        .Then([] { ExpectButtons(true, true, false); })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_FULL_SCREEN).Shot("cfg-840-full-screen")
        .ClickControl(IDC_FULL_SCREEN_NO)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_SCALE_SCREEN).Shot("cfg-841-scale")
        .ClickControl(IDC_SCALE_YES)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_SYSTEM_KEYS).Shot("cfg-842-keys")
        .Then([] { EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_KEYS_HERE), BM_GETCHECK, 0, 0)); })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_REDIAL)
        .Then([] { EXPECT_EQ("4", WindowText(PageControl(IDC_REDIAL_ATTEMPTS))); })
        .SetText(IDC_REDIAL_ATTEMPTS, "1000")
        .ClickButton(ID_WIZNEXT)
        .Do([] { return !TestApp().m_boxes.empty(); })
        .Then([] {
            // 1000 is one above the limit: the page stays, the message names 999 and the focus
            // goes back to the field. Reading box 0 relies on the step before, which waits until a
            // box exists.
            EXPECT_EQ(IDD_CFG_REDIAL, CurrentPageId());
            const std::string& text = TestApp().m_boxes[0].text;
            EXPECT_NE(std::string::npos, text.find("999")) << text;
            EXPECT_EQ(PageControl(IDC_REDIAL_ATTEMPTS), ::GetFocus());
        })
        .SetText(IDC_REDIAL_ATTEMPTS, "999")
        .Do([] {
            // the up arrow: the upper half of the spin button
            CRect rect;
            ::GetWindowRect(PageControl(IDC_REDIAL_ATTEMPTS_SPIN), &rect);
            // A quarter of the height down lies inside the upper arrow: with top 100 and height 20
            // the click lands at 105, and the arrow ends at 110. One step up from 999 wraps to 0,
            // which the next step waits for.
            ClickAt(CPoint(rect.CenterPoint().x, rect.top + rect.Height() / 4));
            return true;
        })
        .Do([] { return WindowText(PageControl(IDC_REDIAL_ATTEMPTS)) == "0"; })
        .Shot("cfg-843-redial")
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_NET_SEARCH).Shot("cfg-844-net-search")
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_PERF_QUERY).Shot("cfg-849-perf-query")
        .Then([] { EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_PERF_NO), BM_GETCHECK, 0, 0)); })
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_FINISH).Shot("cfg-838-finish")
        .Then([] {
            // Answering No leads straight here from the performance question. Back then returns to
            // that question and not to one of the pages passed over.
            ExpectButtons(true, false, true);
            EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_RETURN_TO_MAIN), BM_GETCHECK, 0, 0));
        })
        .ClickButton(ID_WIZBACK).WaitPage(IDD_CFG_PERF_QUERY)
        .ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_FINISH)
        .ClickButton(ID_WIZFINISH);
    int result = -1, calls = 0;
    EXPECT_TRUE(drive.Run([&] {
        result = RunConfigWizard(NULL, settings, profile, FALSE, [&] { return ++calls; });
    })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(0, result);
    EXPECT_EQ(0, calls);
    // The one box is the refusal of 1000; 999 and the wrapped 0 raise none.
    EXPECT_EQ(1u, TestApp().m_boxes.size());
    EXPECT_STREQ("DESK", profile.GetProfileString("Identification", "Computer Name", ""));
    EXPECT_EQ(0u, Int("General Settings", "Full Screen On Connect"));
    EXPECT_EQ(1u, Int("General Settings", "Scale Host Image"));
    EXPECT_EQ(0u, Int("General Settings", "Windows Shortcut Keys Destination"));   // 2 is not "to the host"
    EXPECT_EQ(0u, Int("Communications Settings", "Redial Attempts"));
    // the skipped performance pages left their settings as they were
    EXPECT_EQ(3u, Int("General Settings", "Bitmap Cache Size"));
    // The copy in memory has to match the store, so both are checked for the seeded 3.
    EXPECT_EQ(3u, settings.m_nBitmapCache);
}

// Takes the branch the previous test skips. On a first run the start page is a different one, the
// performance question opens on Yes, and the finish page has the address wizard ticked.
TEST_F(ConfigWizard, FirstRunThroughThePerformancePagesThenTheAddressWizard)
{
    Load(TRUE);
    ASSERT_TRUE(settings.m_bFirstRun);
    SheetDriver drive;
    drive.WaitPage(IDD_CFG_FIRST_START).Shot("cfg-837-first-start");
    UINT pages[] = {IDD_CFG_COMPUTER_NAME, IDD_CFG_FULL_SCREEN, IDD_CFG_SCALE_SCREEN, IDD_CFG_SYSTEM_KEYS,
                    IDD_CFG_REDIAL, IDD_CFG_NET_SEARCH, IDD_CFG_PERF_QUERY};
    for (UINT id : pages)
        drive.ClickButton(ID_WIZNEXT).WaitPage(id);
    drive.Then([] { EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_PERF_YES), BM_GETCHECK, 0, 0)); });
    // One row for each performance page: the list's control id, the number of items expected in it
    // and the zero-based item to choose.
    struct ListPage {
        UINT id;
        int list, count, choose;
        const char* shot;
    } lists[] = {
        {IDD_CFG_BITMAP_CACHE, IDC_BITMAP_CACHE, 6, 1, "cfg-845-bitmap-cache"},
        {IDD_CFG_FONT_CACHE, IDC_FONT_CACHE, 16, 7, "cfg-846-font-cache"},
        {IDD_CFG_TEXT_QUALITY, IDC_TEXT_QUALITY, 3, 0, "cfg-847-text-quality"},
        {IDD_CFG_DATA_COMPRESSION, IDC_DATA_COMPRESSION, 4, 2, "cfg-848-data-compression"},
    };
    for (const ListPage& page : lists) {
        drive.ClickButton(ID_WIZNEXT).WaitPage(page.id)
            .Then([page] {
                // The row is captured by copy, so the step carries its own values when it runs
                // later. CB_SETCURSEL sends no selection notification, so the page has to read the
                // list itself for the choice to be saved. The indices 1, 7, 0 and 2 are also the
                // numbers found in the store at the end.
                EXPECT_EQ(page.count, ::SendMessage(PageControl(page.list), CB_GETCOUNT, 0, 0)) << page.id;
                ::SendMessage(PageControl(page.list), CB_SETCURSEL, page.choose, 0);
            })
            .Shot(page.shot);
    }
    drive.ClickButton(ID_WIZNEXT).WaitPage(IDD_CFG_FINISH)
        .Then([] { EXPECT_EQ(BST_CHECKED, ::SendMessage(PageControl(IDC_RUN_ADDRESS_WIZARD), BM_GETCHECK, 0, 0)); })
        .ClickButton(ID_WIZFINISH);
    int result = -1, calls = 0;
    std::string bitmapCacheWhenAsked;
    EXPECT_TRUE(drive.Run([&] {
        // the Address Entry Wizard, cancelled: nothing to call
        result = RunConfigWizard(NULL, settings, profile, TRUE, [&] {
            ++calls;
            // Reads the store while the callback is running, because a check after the wizard
            // returns could not tell which of the two came first.
            bitmapCacheWhenAsked = std::to_string(Int("General Settings", "Bitmap Cache Size"));
            return 0;
        });
    })) << "stopped at step " << drive.StepsDone();
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, calls);
    EXPECT_EQ("1", bitmapCacheWhenAsked);   // saved before the Address Entry Wizard ran
    EXPECT_EQ(7u, Int("General Settings", "Maximum Dynamic Fonts"));
    EXPECT_EQ(0u, Int("General Settings", "Text Quality"));
    EXPECT_EQ(2u, Int("General Settings", "Data Compression"));
    // Load stored 1 here, so finishing the wizard is what ends the first-run state.
    EXPECT_EQ(0u, Int("Application Information", "First Time"));
}

} // namespace
