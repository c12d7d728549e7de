// The Call Manager's settings against a profile in memory.
#include "CallManagerSettings.h"
#include "FakeProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks loading and saving of settings against an in-memory profile, so no registry is needed.
// Tests put raw numbers into the profile or leave it empty, call the load or save functions, and
// compare the fields and the stored values. A table of section, name, default and field accessor
// drives both directions for the numeric settings. The later tests cover the window state, the
// cleaning of dock bar lists and the path of the main log.
const char kApp[] = "Application Information";
const char kComm[] = "Communications Settings";
const char kGeneral[] = "General Settings";
const char kId[] = "Identification";

// One numeric setting: where it is stored, its default, and a function that reads the matching
// field.
struct Value {
    const char* section;
    const char* name;
    int expected;
    DWORD (*member)(const CCallManagerSettings&);
};

// A lambda without captures converts to the plain function pointer held in the tables. The cast
// gives fields of different widths, such as the 16-bit port, one common type.
#define MEMBER(m) [](const CCallManagerSettings& s) { return (DWORD)s.m; }
const Value kDefaults[] = {
    {kComm, "Maximum Search Time", 30, MEMBER(m_nMaxSearchTime)},
    {kComm, "Redial Delay", 30, MEMBER(m_nRedialDelay)},
    {kComm, "Redial Attempts", 3, MEMBER(m_nRedialAttempts)},
    {kComm, "SPX Port Number", 0, MEMBER(m_wSpxPort)},
    {kComm, "SPX Broadcast Retry", 3, MEMBER(m_nSpxBroadcastRetry)},
    {kComm, "SPX Response Wait Time", 10, MEMBER(m_nSpxResponseWait)},
    {kGeneral, "Last Selected", 0, MEMBER(m_nLastSelected)},
    {kGeneral, "Bitmap Cache Size", 5, MEMBER(m_nBitmapCache)},
    {kGeneral, "Maximum Dynamic Fonts", 15, MEMBER(m_nCachedFonts)},
    {kGeneral, "Text Quality", 2, MEMBER(m_nTextQuality)},
    {kGeneral, "Data Compression", 0, MEMBER(m_nDataCompression)},
    {kGeneral, "Full Screen On Connect", 0, MEMBER(m_bFullScreen)},
    {kGeneral, "Scale Host Image", 0, MEMBER(m_bScaleHostImage)},
    {kGeneral, "Windows Shortcut Keys Destination", 0, MEMBER(m_nShortcutKeysDest)},
};

TEST(CallManagerSettings, AnEmptyProfileGivesEveryDefaultAndSavesThemBack)
{
    CFakeProfile profile;
    CCallManagerSettings settings;
    // A value that is not the default, to show that loading replaces what the object already
    // holds.
    settings.m_nRedialDelay = 999;
    settings.LoadSettings(profile, "VM", nullptr, 0);
    for (const Value& v : kDefaults)
        EXPECT_EQ((DWORD)v.expected, v.member(settings)) << v.name;
    EXPECT_EQ(1u, settings.m_bFirstRun);
    // Loading itself writes to the profile: the flag is 1 in the object but already 0 in storage,
    // so the next load sees a later start.
    EXPECT_EQ(0, profile.Int(kApp, "First Time")) << "reset as soon as it is read";
    EXPECT_STREQ("VM", settings.m_strComputerName);
    EXPECT_EQ(1u, settings.m_dwReservedValue);
    EXPECT_EQ(0u, settings.m_dwHelloValue);

    // Forgets the write made during loading, so that the count below covers the save alone.
    profile.m_writes.clear();
    settings.SaveSettings(profile);
    for (const Value& v : kDefaults)
        EXPECT_EQ(v.expected, profile.Int(v.section, v.name)) << v.name;
    EXPECT_EQ("VM", profile.Str(kId, "Computer Name"));
    // The 14 rows of the table and the computer name, each written once.
    EXPECT_EQ(15u, profile.m_writes.size());
    for (const std::string& written : profile.m_writes) {
        EXPECT_NE("Application Information/First Time", written);
        EXPECT_NE("General Settings/Address Book File", written);
        EXPECT_NE("General Settings/Log File Editor", written);
    }
}

TEST(CallManagerSettings, SecondStartIsNotTheFirst)
{
    CFakeProfile profile;
    CCallManagerSettings first, second;
    first.LoadSettings(profile, "VM", nullptr, 0);
    second.LoadSettings(profile, "VM", nullptr, 0);
    EXPECT_EQ(1u, first.m_bFirstRun);
    EXPECT_EQ(0u, second.m_bFirstRun);
}

TEST(CallManagerSettings, TheComputerNameDefaultsOnlyWhileItIsAbsent)
{
    CFakeProfile profile;
    CCallManagerSettings settings;
    settings.LoadSettings(profile, "FIRST", nullptr, 0);
    settings.SaveSettings(profile);
    // The name passed in is a fallback for a missing value. The first save stored "FIRST", which
    // now wins over "RENAMED".
    settings.LoadSettings(profile, "RENAMED", nullptr, 0);
    EXPECT_STREQ("FIRST", settings.m_strComputerName);
}

TEST(CallManagerSettings, IndexesOutOfTheirTablesReadAsTheirDefaults)
{
    struct Case {
        const char* name;
        int stored;
        DWORD expected;
        DWORD (*member)(const CCallManagerSettings&);
    };
    // Each limit is tried from both sides where it matters: compression 3 is kept and 4 becomes 0.
    // A stored 0 is a valid choice and must not be taken for a missing value, and -1 counts as out
    // of range.
    const Case cases[] = {
        {"Bitmap Cache Size", 9, 5, MEMBER(m_nBitmapCache)},
        {"Bitmap Cache Size", -1, 5, MEMBER(m_nBitmapCache)},
        {"Bitmap Cache Size", 0, 0, MEMBER(m_nBitmapCache)},
        {"Maximum Dynamic Fonts", 16, 15, MEMBER(m_nCachedFonts)},
        {"Maximum Dynamic Fonts", 0, 0, MEMBER(m_nCachedFonts)},
        {"Text Quality", 3, 2, MEMBER(m_nTextQuality)},
        {"Text Quality", 1, 1, MEMBER(m_nTextQuality)},
        {"Data Compression", 4, 0, MEMBER(m_nDataCompression)},
        {"Data Compression", 3, 3, MEMBER(m_nDataCompression)},
    };
    for (const Case& c : cases) {
        // A new profile for each row keeps one stored value from affecting the next case.
        CFakeProfile profile;
        profile.m_ints[CFakeProfile::Key(kGeneral, c.name)] = c.stored;
        CCallManagerSettings settings;
        settings.LoadSettings(profile, "VM", nullptr, 0);
        EXPECT_EQ(c.expected, c.member(settings)) << c.name << " = " << c.stored;
    }
    // A page left without a selection never saves -1.
    CFakeProfile profile;
    CCallManagerSettings settings;
    // Set directly, without a load, so the correction seen below must happen in the save.
    settings.m_nTextQuality = (DWORD)-1;
    settings.m_nBitmapCache = (DWORD)-1;
    settings.SaveSettings(profile);
    EXPECT_EQ(2, profile.Int(kGeneral, "Text Quality"));
    EXPECT_EQ(5, profile.Int(kGeneral, "Bitmap Cache Size"));
}

TEST(CallManagerSettings, SpxPortIsKeptAs16Bits)
{
    CFakeProfile profile;
    // The bits above the low 16 are dropped: 0x12345 becomes 0x2345.
    profile.m_ints[CFakeProfile::Key(kComm, "SPX Port Number")] = 0x12345;
    CCallManagerSettings settings;
    settings.LoadSettings(profile, "VM", nullptr, 0);
    EXPECT_EQ(0x2345, settings.m_wSpxPort);
}

TEST(CallManagerSettings, TheDataResourceGivesItsTwoWordsOnlyWhenWhole)
{
    const BYTE words[8] = {0x01, 0x02, 0x03, 0x04, 0x0A, 0x0B, 0x0C, 0x0D};
    struct Case {
        size_t size;
        DWORD reserved, hello;
    };
    // Each word is read with its lowest byte first, so 01 02 03 04 gives 0x04030201. With 7 bytes
    // the first word would be complete, yet both fields keep their defaults, 1 and 0: the data is
    // used whole or not at all.
    const Case cases[] = {{8, 0x04030201, 0x0D0C0B0A}, {7, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        CFakeProfile profile;
        CCallManagerSettings settings;
        settings.LoadSettings(profile, "VM", words, c.size);
        EXPECT_EQ(c.reserved, settings.m_dwReservedValue) << c.size;
        EXPECT_EQ(c.hello, settings.m_dwHelloValue) << c.size;
    }
}

TEST(CallManagerSettings, WindowStateRoundTripsAndHoldsTheListStyle)
{
    CFakeProfile profile;
    MainWindowState state;
    LoadWindowState(profile, state);
    // With nothing stored both coordinates are -1, which stands for no saved place.
    EXPECT_EQ(-1, state.nLeft);
    EXPECT_EQ(-1, state.nTop);
    EXPECT_EQ(0u, state.nListStyle);
    EXPECT_EQ(1u, state.bToolTips);
    EXPECT_EQ(1u, state.bLargeBar);
    // A negative coordinate other than -1 is a real position and has to survive the round trip.
    state.nLeft = -30;
    state.nTop = 200;
    state.nListStyle = 3;
    state.bToolTips = 0;
    state.bLargeBar = 0;
    SaveWindowState(profile, state);
    EXPECT_EQ(-30, profile.Int(kApp, "Left"));
    MainWindowState loaded;
    LoadWindowState(profile, loaded);
    EXPECT_EQ(-30, loaded.nLeft);
    EXPECT_EQ(200, loaded.nTop);
    EXPECT_EQ(3u, loaded.nListStyle);
    EXPECT_EQ(0u, loaded.bToolTips);
    EXPECT_EQ(0u, loaded.bLargeBar);
    // List style 3 was accepted above; 7 is out of range and reads as 0.
    profile.m_ints[CFakeProfile::Key(kApp, "Address Book View")] = 7;
    LoadWindowState(profile, loaded);
    EXPECT_EQ(0u, loaded.nListStyle);
    EXPECT_STREQ("Application Information\\Vimble Bar", BarStateProfileName());
}

TEST(CallManagerSettings, DockStateCleaning)
{
    struct Case {
        const char* what;
        std::vector<DockedBarRecord> before;
        std::vector<std::vector<DWORD>> after;
    };
    // Bar 5 in its hidden form: 5 + 0x10000.
    const DWORD H5 = 0x10005;
    // A record holds a bar's id, the dock bar it was last in, and the ids it contains. Removed ids
    // become zeros in place before the zeros at the end are reduced, so {7, 7, 0, 8, 0, 0} gives
    // {7, 0, 0, 8, 0}. In the second case the first H5 survives because 0xE81C is that bar's last
    // dock bar, while the second H5 goes as a repeat.
    const Case cases[] = {
        {"a hidden bar's stale places go, its last one stays",
         {{5, 0xE81B, {}}, {0xE81C, 0xE81C, {5, H5, 7, H5, 0}}},
         {{}, {5, 0, 7, H5, 0}}},
        {"the dock bar it was last in keeps all its places",
         {{5, 0xE81C, {}}, {0xE81C, 0xE81C, {H5, 7, H5, 0}}},
         {{}, {H5, 7, 0}}},
        {"repeated ids go and trailing zeros become one",
         {{0xE81B, 0, {7, 7, 0, 8, 0, 0}}},
         {{7, 0, 0, 8, 0}}},
        {"a list of zeros becomes empty", {{0xE81B, 0, {0, 0}}}, {{}}},
    };
    for (const Case& c : cases) {
        std::vector<DockedBarRecord> bars = c.before;
        CleanDockState(bars);
        // Cleaning must keep the number of records, and the loop below relies on it to index both
        // lists.
        ASSERT_EQ(c.after.size(), bars.size()) << c.what;
        for (size_t i = 0; i < bars.size(); ++i)
            EXPECT_EQ(c.after[i], bars[i].containedIds) << c.what << ", bar " << i;
    }
}

TEST(CallManagerSettings, TheMainLogIsInTheLocalTaskFolder)
{
    CString path;
#ifndef _WIN32
    // Natively there is no program folder to fall back on: no main log.
    EXPECT_FALSE(GetLogFileName(path));
    EXPECT_STREQ("", path);
    return;
#endif
    ASSERT_TRUE(GetLogFileName(path));
    std::string text(path);
    const std::string name = "\\TESSALY.LOG";
    // Checked before the subtraction below, which would wrap around for a path shorter than the
    // name.
    ASSERT_GT(text.size(), name.size());
    EXPECT_EQ(name, text.substr(text.size() - name.size()));
    // The folder and the file name must be joined by a single backslash, whether or not the folder
    // already ends in one.
    EXPECT_EQ(std::string::npos, text.find("\\\\")) << text;
}

}  // namespace
