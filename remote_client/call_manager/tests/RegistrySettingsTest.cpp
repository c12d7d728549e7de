// The settings and the default entry through the real registry under
// Wine, read back with the registry's own calls.
#include "AddrBookEntry.h"
#include "MainFrameSettings.h"
#include "AppProfileStore.h"
#include "ControlBars.h"
#include "RemoteVimbleBar.h"
#include "WinTestApp.h"
#include "resources/CallManagerResource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the settings, default entry, window state and dock state code against the current user's
// registry. The helpers below use plain registry calls, so a value is planted or checked without
// passing through the code under test. A typical test writes raw values, loads them through the
// application's functions, saves, and then reads the raw values back. The tests share one key,
// which the fixture deletes before and after each of them, so no test sees what another one saved.
// The path ends in a backslash because the section name is appended to it directly.
const char kKey[] = "Software\\Tovarelline\\Dorvane Remote\\Call Manager\\";

// Succeeds only for a value stored as REG_DWORD; a missing key, a missing value or another type
// gives false. On a failure the content of value is not to be relied on.
bool ReadDword(const char* section, const char* name, DWORD& value)
{
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + section).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof value;
    LONG result = ::RegQueryValueExA(hKey, name, NULL, &type, (BYTE*)&value, &size);
    ::RegCloseKey(hKey);
    return result == ERROR_SUCCESS && type == REG_DWORD;
}

bool HasValue(const char* section, const char* name)
{
    DWORD value;
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + section).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    // Without a type or data buffer the query tells just whether the value exists, whatever its
    // type.
    LONG result = ::RegQueryValueExA(hKey, name, NULL, NULL, NULL, NULL);
    ::RegCloseKey(hKey);
    (void)value;
    return result == ERROR_SUCCESS;
}

// Creates the section when it is absent, so it can be used right after the key was deleted. The
// ASSERT leaves this helper only: the calling test goes on after a failure.
void WriteDword(const char* section, const char* name, DWORD value)
{
    HKEY hKey;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kKey) + section).c_str(), 0, NULL, 0,
                                               KEY_WRITE, NULL, &hKey, NULL));
    ::RegSetValueExA(hKey, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    ::RegCloseKey(hKey);
}

class RegistrySettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { DeleteCallManagerKey(); }
    void TearDown() override { DeleteCallManagerKey(); }
};

TEST_F(RegistrySettingsTest, FirstStartThenSecondStart)
{
    CCallManagerSettings first;
    LoadSettings(first);
    EXPECT_EQ(1u, first.m_bFirstRun);
    // Starts at 99 so that the 0 checked below must have come from the registry.
    DWORD value = 99;
    ASSERT_TRUE(ReadDword("Application Information", "First Time", value));
    EXPECT_EQ(0u, value);
    // Room for the 15 characters of a computer name and its terminator.
    char computer[16] = {};
    DWORD length = sizeof computer;
    ::GetComputerNameA(computer, &length);
    EXPECT_STREQ(computer, first.m_strComputerName);
    // With no resource the loader leaves 1 here, so 0 shows that the resource was found and read.
    EXPECT_EQ(0u, first.m_dwReservedValue) << "the shipped data resource holds zeros";
    EXPECT_EQ(0u, first.m_dwHelloValue);

    CCallManagerSettings second;
    LoadSettings(second);
    EXPECT_EQ(0u, second.m_bFirstRun);
}

TEST_F(RegistrySettingsTest, OutOfRangeValuesAreHeldAndSavedInRange)
{
    // The first three are past the end of their tables and fall back to defaults: 9 becomes 5,
    // 0xFFFFFFFF becomes 15 and 3 becomes 2. Compression 1 and delay 600 are accepted as they are.
    WriteDword("General Settings", "Bitmap Cache Size", 9);
    WriteDword("General Settings", "Maximum Dynamic Fonts", 0xFFFFFFFF);
    WriteDword("General Settings", "Text Quality", 3);
    WriteDword("General Settings", "Data Compression", 1);
    WriteDword("Communications Settings", "Redial Delay", 600);
    // The port is cut to 16 bits instead of being replaced: 70000 - 65536 = 4464.
    WriteDword("Communications Settings", "SPX Port Number", 70000);
    CCallManagerSettings settings;
    LoadSettings(settings);
    EXPECT_EQ(5u, settings.m_nBitmapCache);
    EXPECT_EQ(15u, settings.m_nCachedFonts);
    EXPECT_EQ(2u, settings.m_nTextQuality);
    EXPECT_EQ(1u, settings.m_nDataCompression);
    EXPECT_EQ(600u, settings.m_nRedialDelay);
    EXPECT_EQ(70000 & 0xFFFF, settings.m_wSpxPort);

    settings.m_nTextQuality = (DWORD)-1;   // a page with no selection
    SaveSettings(settings);
    DWORD value = 0;
    ASSERT_TRUE(ReadDword("General Settings", "Bitmap Cache Size", value));
    EXPECT_EQ(5u, value);
    ASSERT_TRUE(ReadDword("General Settings", "Text Quality", value));
    EXPECT_EQ(2u, value);
    ASSERT_TRUE(ReadDword("Communications Settings", "SPX Port Number", value));
    EXPECT_EQ(70000u & 0xFFFF, value);
    // These two values must stay absent, since saving must not create them.
    EXPECT_FALSE(HasValue("General Settings", "Address Book File"));
    EXPECT_FALSE(HasValue("General Settings", "Log File Editor"));
}

TEST_F(RegistrySettingsTest, DefaultEntryRoundTripWithOutOfRangeValues)
{
    CAppProfileStore profile(*AfxGetApp());
    AddrBookEntry entry;
    LoadDefaultEntry(profile, "", &entry);
    entry.callbackVia = kDeviceModem;
    entry.deviceType = kDeviceTcpIp;
    SET_ENTRY_TEXT(entry, password, "never stored");
    SaveDefaultEntry(profile, &entry);
    DWORD value = 0;
    // The enum values go to the registry as numbers: 129 is 0x81 for the modem, and 0x46 is
    // TCP/IP.
    ASSERT_TRUE(ReadDword("Default Settings", "Callback Via", value));
    EXPECT_EQ(129u, value);
    ASSERT_TRUE(ReadDword("Default Settings", "Device Type", value));
    EXPECT_EQ(0x46u, value);

    // The two fields treat a large number differently. The timeout is held at its maximum, 65535,
    // where the SPX port would wrap to 4464; the device type 300 becomes none, not its low byte,
    // 44.
    WriteDword("Default Settings", "Callback Timeout", 70000);
    WriteDword("Default Settings", "Device Type", 300);
    AddrBookEntry loaded;
    LoadDefaultEntry(profile, "", &loaded);
    EXPECT_EQ(65535u, (DWORD)loaded.callbackTimeout);
    EXPECT_EQ(kDeviceNone, loaded.deviceType);
    // Not overwritten above, so this is the value that SaveDefaultEntry stored.
    EXPECT_EQ(kDeviceModem, loaded.callbackVia);
    EXPECT_STREQ("", loaded.password);
}

// Makes the bar a member of the frame, so it lives exactly as long as the frame object does.
class CStateFrame : public CFrameWnd
{
public:
    CRemoteVimbleBar m_wndBar;
};

TEST_F(RegistrySettingsTest, WindowPlaceIsKeptUnlessMinimised)
{
    // Allocated with new and not deleted here: a CFrameWnd deletes itself once its window is
    // destroyed, which DestroyWindow at the end of the test brings about.
    CStateFrame* pFrame = new CStateFrame;
    ASSERT_TRUE(pFrame->Create(NULL, _T("State"), WS_OVERLAPPEDWINDOW, CRect(120, 90, 620, 490)));
    ASSERT_TRUE(pFrame->m_wndBar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                                        IDR_MAIN_BAR_LARGE, IDR_MAIN_BAR_SMALL, TRUE, _T("Vimble Bar"),
                                        AFX_IDW_TOOLBAR));
    pFrame->m_wndBar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&pFrame->m_wndBar);
    pFrame->ShowWindow(SW_SHOWNORMAL);
    PumpWaitingMessages();

    // "Left" = -1 with "Top" = 200 leaves the window where it is.
    WriteDword("Application Information", "Left", (DWORD)-1);
    WriteDword("Application Information", "Top", 200);
    WriteDword("Application Information", "ToolTips", 0);
    WriteDword("Application Information", "Large Vimble Bar", 0);
    WriteDword("Application Information", "Address Book View", 2);
    // The result is the stored "Address Book View"; the caller has to apply it, as the function
    // receives just the frame and the bar.
    EXPECT_EQ(2u, LoadWindowState(pFrame, &pFrame->m_wndBar));
    CRect rect;
    pFrame->GetWindowRect(&rect);
    EXPECT_EQ(CPoint(120, 90), rect.TopLeft());
    EXPECT_FALSE(pFrame->m_wndBar.HasToolTips());
    EXPECT_EQ(0u, pFrame->m_wndBar.IsLarge());

    WriteDword("Application Information", "Left", 40);
    WriteDword("Application Information", "Top", 60);
    LoadWindowState(pFrame, &pFrame->m_wndBar);
    pFrame->GetWindowRect(&rect);
    EXPECT_EQ(CPoint(40, 60), rect.TopLeft());

    // Emptying the key first means that a value found afterwards was written by the save being
    // tested.
    DeleteCallManagerKey();
    pFrame->ShowWindow(SW_MINIMIZE);
    PumpWaitingMessages();
    // While the frame is minimised the save leaves out the view as well as the position, although
    // the view is passed in as 1.
    SaveWindowState(pFrame, &pFrame->m_wndBar, 1);
    EXPECT_FALSE(HasValue("Application Information", "Left"));
    EXPECT_FALSE(HasValue("Application Information", "Address Book View"));

    pFrame->ShowWindow(SW_RESTORE);
    PumpWaitingMessages();
    SaveWindowState(pFrame, &pFrame->m_wndBar, 1);
    DWORD value = 0;
    ASSERT_TRUE(ReadDword("Application Information", "Left", value));
    // Restoring brings back the place set by the second load, so 40 is saved and not a minimised
    // window's coordinates.
    EXPECT_EQ(40u, value);
    ASSERT_TRUE(ReadDword("Application Information", "Address Book View", value));
    EXPECT_EQ(1u, value);
    ASSERT_TRUE(ReadDword("Application Information", "Large Vimble Bar", value));
    EXPECT_EQ(0u, value);
    pFrame->DestroyWindow();
    PumpWaitingMessages();
}

TEST_F(RegistrySettingsTest, TheSavedDockStateIsCleanedInTheRegistry)
{
    // These are MFC's own ids for the standard toolbar and for the top and left dock bars. A
    // hidden bar is listed under its id plus 0x10000, here 0x1E800.
    const UINT kToolBar = 0xE800, kTopDock = 0xE81B, kLeftDock = 0xE81C;
    const DWORD kHidden = kToolBar + 0x10000;
    CDockState state;
    CControlBarInfo* pBar = new CControlBarInfo;
    pBar->m_nBarID = kToolBar;
    // The bar was last docked at the top, so its earlier places in the left dock bar are open to
    // cleaning.
    pBar->m_uMRUDockID = kTopDock;
    CControlBarInfo* pLeft = new CControlBarInfo;
    pLeft->m_nBarID = kLeftDock;
    pLeft->m_bDockBar = TRUE;
    for (DWORD id : {kHidden, (DWORD)7, kHidden, (DWORD)7, (DWORD)0, (DWORD)0})
        pLeft->m_arrBarID.Add((void*)(DWORD_PTR)id);
    // The dock state takes ownership: CDockState deletes its entries when it is cleared or
    // destroyed, so they are not deleted here.
    state.m_arrBarInfo.Add(pBar);
    state.m_arrBarInfo.Add(pLeft);
    CString name = BarStateProfileName();
    state.SaveState(name);

    // Works on what SaveState has just written, reading and rewriting it under the same name, so
    // the order of the two calls matters.
    SaveDockState(name);
    CDockState cleaned;
    cleaned.LoadState(name);
    std::vector<DWORD> ids;
    for (INT_PTR i = 0; i < cleaned.m_arrBarInfo.GetSize(); ++i) {
        CControlBarInfo* pInfo = (CControlBarInfo*)cleaned.m_arrBarInfo[i];
        if (pInfo->m_nBarID == kLeftDock)
            for (INT_PTR j = 0; j < pInfo->m_arrBarID.GetSize(); ++j)
                ids.push_back((DWORD)(DWORD_PTR)pInfo->m_arrBarID[j]);
    }
    // The stale hidden place goes, the last one stays; the repeated 7 goes;
    // the zeros at the end become one.
    EXPECT_EQ((std::vector<DWORD>{0, 7, kHidden, 0}), ids);
}

}  // namespace
