/*
 * Tests the wizards' decisions as plain functions, with no window opened: which buttons a page
 * offers, how the page history grows and shrinks, how settings turn into control values and back,
 * and which controls the entry pages show or enable. The value tests follow one path: a preset
 * function makes control values from CCallManagerSettings, the test edits them, and a store
 * function writes them into the settings again. Walk plays the part of the sheet for the history
 * rules.
 */
#include "ConfigWizardValues.h"
#include "WizardNavigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the MFC array into a vector, which Google Test can compare and print.
std::vector<UINT> Ids(const CUIntArray& history)
{
    std::vector<UINT> ids;
    for (INT_PTR i = 0; i < history.GetSize(); ++i)
        ids.push_back(history[i]);
    return ids;
}

TEST(WizardButtons, ChosenByThePagePlaceAndFinishAllowed)
{
    // The index counts from 0. A single page is first and last at once, and last wins: Finish
    // alone. The last page offers Finish whether allowed or not; elsewhere allowed adds it, so
    // index 1 of 3 goes from Back and Next to Back, Next and Finish.
    struct Case {
        int index, count;
        BOOL allowed;
        DWORD flags;
        BOOL shown;
    } cases[] = {
        {0, 1, FALSE, kWizardFinish, TRUE},
        {0, 1, TRUE, kWizardFinish, TRUE},
        {0, 3, FALSE, kWizardNext, FALSE},
        {0, 3, TRUE, kWizardNext | kWizardFinish, TRUE},
        {1, 3, FALSE, kWizardBack | kWizardNext, FALSE},
        {1, 3, TRUE, kWizardBack | kWizardNext | kWizardFinish, TRUE},
        {2, 3, FALSE, kWizardBack | kWizardFinish, TRUE},
        {2, 3, TRUE, kWizardBack | kWizardFinish, TRUE},
    };
    for (const Case& c : cases) {
        WizardButtons b = ChooseWizardButtons(c.index, c.count, c.allowed);
        EXPECT_EQ(c.flags, b.dwFlags) << c.index << "/" << c.count << " allowed " << c.allowed;
        EXPECT_EQ(c.shown, b.bFinishShown) << c.index << "/" << c.count << " allowed " << c.allowed;
    }
}

// One user action on a wizard whose pages know their successors: 'N' goes
// to the page the current one names, 'B' asks for the page before and
// shows it unless the page refuses to be left ('R').
struct Walk {
    CUIntArray history;
    UINT current = 0;
    // Used in both directions. Recording a page that is already in the history cuts off what came
    // after it: 831, 811, 809, 816 and then 809 leaves 831, 811, 809.
    void Show(UINT id)
    {
        current = id;
        RecordPageVisit(history, id);
    }
    void Back(bool refused)
    {
        // Looking up the page changes nothing, so a refused Back leaves the history as it was. 0
        // means there is no page before.
        UINT before = PageBeforeCurrent(history);
        if (!refused && before != 0)
            Show(before);
    }
};

TEST(WizardHistory, BackRetracesSkipsAndSurvivesARefusedBack)
{
    // Start 831 -> Description 811 -> Logon 809; Back refused on Logon;
    // Next to Connection 816; Back returns to Logon, then Description.
    Walk w;
    w.Show(831);
    w.Show(811);
    w.Show(809);
    w.Back(true);
    EXPECT_EQ(809u, w.current);
    EXPECT_EQ((std::vector<UINT>{831, 811, 809}), Ids(w.history));
    w.Show(816);
    w.Back(false);
    EXPECT_EQ(809u, w.current);
    // The return to 809 dropped 816, so this Back reaches 811 instead of swinging between the last
    // two pages.
    w.Back(false);
    EXPECT_EQ(811u, w.current);
    EXPECT_EQ((std::vector<UINT>{831, 811}), Ids(w.history));

    // A, skip to C, Back: A.
    Walk skip;
    // Page 2 is skipped and so never enters the history, and Back cannot land on it.
    skip.Show(1);
    skip.Show(3);
    skip.Back(false);
    EXPECT_EQ(1u, skip.current);
    EXPECT_EQ((std::vector<UINT>{1}), Ids(skip.history));
    // The first page has nothing before it: the sheet's own Back applies.
    EXPECT_EQ(0u, PageBeforeCurrent(skip.history));
    CUIntArray empty;
    EXPECT_EQ(0u, PageBeforeCurrent(empty));
}

TEST(ConfigWizardValues, PresetFromTheSettings)
{
    CCallManagerSettings s;
    s.m_strComputerName = "HERE";
    s.m_bFullScreen = 1;
    s.m_bScaleHostImage = 0;
    s.m_nShortcutKeysDest = 2;
    s.m_nRedialAttempts = 7;
    s.m_nRedialDelay = 8;
    s.m_nMaxSearchTime = 9;
    s.m_nBitmapCache = 5;
    s.m_nCachedFonts = 15;
    s.m_nTextQuality = 2;
    s.m_nDataCompression = 3;
    s.m_bFirstRun = 1;
    ConfigWizardValues v = PresetConfigWizard(s, TRUE);
    EXPECT_TRUE(v.bFirstRun);
    EXPECT_STREQ("HERE", v.strComputerName);
    // These are radio positions, with the first one meaning yes: a stored 1 becomes 0 and a stored
    // 0 becomes 1.
    EXPECT_EQ(0, v.nFullScreen);
    EXPECT_EQ(1, v.nScale);
    EXPECT_EQ(1, v.nShortcutKeys);   // only 1 means the other computer
    EXPECT_EQ(7, v.nRedialAttempts);
    EXPECT_EQ(8, v.nRedialDelay);
    EXPECT_EQ(9, v.nSearchTime);
    EXPECT_EQ(0, v.nPerfQuery);      // first run: go through the pages
    EXPECT_EQ(5, v.nBitmapCache);
    EXPECT_EQ(15, v.nFontCache);
    EXPECT_EQ(0, v.nFinish);
    // The one value that selects the first radio; the 2 above gave the second.
    s.m_nShortcutKeysDest = 1;
    s.m_bFirstRun = 0;
    v = PresetConfigWizard(s, FALSE);
    EXPECT_EQ(0, v.nShortcutKeys);
    EXPECT_EQ(1, v.nPerfQuery);
    EXPECT_EQ(1, v.nFinish);
}

TEST(ConfigWizardValues, StoredBackWithNoSelectionKeepingTheSetting)
{
    CCallManagerSettings s;
    s.m_nBitmapCache = 4;
    s.m_nCachedFonts = 3;
    s.m_nTextQuality = 1;
    s.m_nDataCompression = 2;
    ConfigWizardValues v = PresetConfigWizard(s, FALSE);
    v.strComputerName = "";
    v.nFullScreen = 1;
    v.nScale = 0;
    v.nShortcutKeys = 0;
    v.nRedialAttempts = 999;
    // -1 is a list with no selection. Storing it would lose the setting, so the 4 from above has
    // to remain.
    v.nBitmapCache = -1;
    v.nFontCache = -1;
    // 0 is a real choice, the first entry, and so replaces the stored 1.
    v.nTextQuality = 0;
    v.nDataCompression = -1;
    StoreConfigWizard(v, s);
    EXPECT_STREQ("", s.m_strComputerName);
    EXPECT_EQ(0u, s.m_bFullScreen);
    EXPECT_EQ(1u, s.m_bScaleHostImage);
    EXPECT_EQ(1u, s.m_nShortcutKeysDest);
    EXPECT_EQ(999u, s.m_nRedialAttempts);
    EXPECT_EQ(4u, s.m_nBitmapCache);
    EXPECT_EQ(3u, s.m_nCachedFonts);
    EXPECT_EQ(0u, s.m_nTextQuality);
    EXPECT_EQ(2u, s.m_nDataCompression);
    v.nShortcutKeys = 1;
    StoreConfigWizard(v, s);
    EXPECT_EQ(0u, s.m_nShortcutKeysDest);
}

} // namespace

#include "SettingsSheetValues.h"

namespace {

TEST(SettingsSheetValues, ShortcutKeysAndListsBothWays)
{
    struct Case {
        DWORD stored;
        int radio;
        // The round trip need not give back what was stored: 2 shows the second radio and is saved
        // as 0, even when nothing was touched.
        DWORD saved;
    } cases[] = {{1, 0, 1}, {0, 1, 0}, {2, 1, 0}, {0xFFFFFFFF, 1, 0}};
    for (const Case& c : cases) {
        CCallManagerSettings s;
        s.m_nShortcutKeysDest = c.stored;
        SettingsSheetValues v = PresetSettingsSheet(s);
        EXPECT_EQ(c.radio, v.nShortcutKeys) << c.stored;
        StoreSettingsSheet(v, s);
        EXPECT_EQ(c.saved, s.m_nShortcutKeysDest) << c.stored;
    }
    CCallManagerSettings s;
    s.m_nTextQuality = 2;
    // Neither 0 nor 1: it shows as 1 and is saved as 1.
    s.m_bFullScreen = 5;
    SettingsSheetValues v = PresetSettingsSheet(s);
    EXPECT_EQ(1, v.nFullScreen);
    v.nTextQuality = -1;       // no selection: kept
    v.nSearchTime = 5000;
    StoreSettingsSheet(v, s);
    EXPECT_EQ(2u, s.m_nTextQuality);
    EXPECT_EQ(5000u, s.m_nMaxSearchTime);
    EXPECT_EQ(1u, s.m_bFullScreen);
}

} // namespace

#include "AddrBookEntry.h"
#include "EntryPageRules.h"
#include "resources/WizardResource.h"

namespace {

TEST(EntryPageRules, ConnectionControlsByDeviceType)
{
    struct Case {
        BYTE type;
        std::set<int> shown;
    } cases[] = {
        {kDeviceModem, {IDC_COUNTRY_LABEL, IDC_COUNTRY, IDC_AREA_LABEL, IDC_AREA_CODE, IDC_PHONE_LABEL, IDC_PHONE,
                        IDC_DEVICE_PROPERTIES}},
        {kDeviceTcpIp, {IDC_TCP_LABEL, IDC_NAME_EDIT, IDC_ADVANCED}},
        {kDeviceSpx, {IDC_COMPUTER_NAME_LABEL, IDC_NAME_EDIT}},
        {kDeviceDirectCable, {IDC_BAUD_LABEL, IDC_BAUD_RATE, IDC_IGNORE_CD, IDC_BAUD_NOTE}},
    };
    for (const Case& c : cases) {
        // The cast makes the message show a number; a BYTE would be streamed as a character.
        EXPECT_EQ(c.shown, ConnectionControlsShown(c.type)) << (int)c.type;
        for (int id : c.shown)
            EXPECT_EQ(1u, ConnectionTypeControls().count(id)) << id;
    }
    EXPECT_EQ(0u, ConnectionTypeControls().count(IDC_DEVICE_LIST));
}

// The arguments are the request, then 0 for prompt or 1 for always, then 0 for modem, 1 for TCP/IP
// or 2 for SPX.
TEST(EntryPageRules, CallbackControlsByRequestPromptAndVia)
{
    const std::set<int> modem = {IDC_CALLBACK_MODEM_LABEL, IDC_CALLBACK_MODEM, IDC_COUNTRY_LABEL, IDC_COUNTRY,
                                 IDC_AREA_LABEL, IDC_AREA_CODE, IDC_PHONE_LABEL, IDC_PHONE};
    const std::set<int> tcp = {IDC_TCP_LABEL, IDC_NAME_EDIT, IDC_CALLBACK_ADVANCED};
    auto has = [](const std::set<int>& in, const std::set<int>& ids) {
        for (int id : ids)
            if (!in.count(id))
                return false;
        return true;
    };
    // Not the opposite of has: a group that is partly present fails both, so a half-shown group
    // cannot pass either way.
    auto none = [](const std::set<int>& in, const std::set<int>& ids) {
        for (int id : ids)
            if (in.count(id))
                return false;
        return true;
    };
    // Request off greys everything, whatever else is chosen.
    EXPECT_TRUE(CallbackControlStates(FALSE, 1, 0).enabled.empty());
    // Request + Prompt, via modem: via greyed, the modem group visible but grey.
    CallbackControls c = CallbackControlStates(TRUE, 0, 0);
    EXPECT_TRUE(c.enabled.count(IDC_CALLBACK_TIMEOUT));
    EXPECT_FALSE(c.enabled.count(IDC_CALLBACK_VIA_MODEM));
    // Shown and enabled are separate answers: the modem group keeps its place on the page but
    // takes no input.
    EXPECT_TRUE(has(c.shown, modem));
    EXPECT_TRUE(none(c.enabled, modem));
    EXPECT_TRUE(none(c.shown, tcp));
    // Always via TCP/IP: the address usable, the modem group gone.
    c = CallbackControlStates(TRUE, 1, 1);
    EXPECT_TRUE(has(c.enabled, tcp));
    EXPECT_TRUE(has(c.shown, tcp));
    EXPECT_TRUE(none(c.shown, modem));
    EXPECT_TRUE(c.enabled.count(IDC_CALLBACK_VIA_SPX));
    // Always via SPX: neither group.
    c = CallbackControlStates(TRUE, 1, 2);
    EXPECT_TRUE(none(c.shown, modem));
    EXPECT_TRUE(none(c.shown, tcp));
}

} // namespace
