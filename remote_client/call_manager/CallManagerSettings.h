// The Call Manager's own settings, held by the main frame between start-up
// and close: read once when the frame is built, written at close and when
// the configuration wizard finishes. The profile sections and value names
// come from the string table; a missing value gives its default.
//
// Values that index a table (cache size, font count, text quality,
// compression, list style) are held to their ranges when read and when
// written, so a value edited by hand or a page's "no selection" never
// reaches a table or the registry.
#pragma once

#include "ProfileStore.h"
#include "String.h"
#include "WinTypes.h"

#include <cstddef>
#include <vector>

class CCallManagerSettings
{
public:
    CCallManagerSettings();

    // "First Time" is reset to 0 in the profile as soon as it is read.
    // `windowsComputerName` is the default of "Computer Name"; the data
    // resource (two little-endian u32) may be missing (null).
    void LoadSettings(CProfileStore& profile, LPCTSTR windowsComputerName, const BYTE* pResource,
                      size_t nResourceSize);
    // Writes neither "First Time", "Address Book File" nor "Log File Editor".
    void SaveSettings(CProfileStore& profile);

    CString m_strComputerName;
    DWORD m_bFullScreen;
    DWORD m_bScaleHostImage;
    DWORD m_nTextQuality;        // 0 Low, 1 Medium, 2 High
    DWORD m_nCachedFonts;        // fonts to cache minus one, 0-15
    DWORD m_nBitmapCache;        // index into None, 256K .. 4096K
    DWORD m_nDataCompression;    // 0 Default .. 3 Maximum
    DWORD m_nRedialAttempts;
    DWORD m_nRedialDelay;
    DWORD m_nMaxSearchTime;
    DWORD m_nShortcutKeysDest;   // 1 to the host, 0 here
    WORD m_wSpxPort;
    DWORD m_nSpxBroadcastRetry;
    DWORD m_nSpxResponseWait;
    DWORD m_nLastSelected;       // list index, (DWORD)-1 for none
    DWORD m_bFirstRun;
    DWORD m_dwReservedValue;     // the data resource's two words
    DWORD m_dwHelloValue;

private:
    void HoldIndexesInRange();
};

// The main window's "Application Information" values other than "First Time".
struct MainWindowState {
    int nLeft = -1;
    int nTop = -1;
    DWORD nListStyle = 0;   // 0 large icons, 1 details, 2 small icons, 3 list
    DWORD bToolTips = 1;
    DWORD bLargeBar = 1;
};
void LoadWindowState(CProfileStore& profile, MainWindowState& state);
void SaveWindowState(CProfileStore& profile, const MainWindowState& state);
// "Application Information\Vimble Bar": where the frame keeps its bar state.
CString BarStateProfileName();

// One bar of a saved dock state, as the cleaning sees it.
struct DockedBarRecord {
    DWORD nBarId;
    DWORD nLastDockBarId;            // the dock bar it was last docked in
    std::vector<DWORD> containedIds; // 0 ends a row, id + 0x10000 a hidden bar
};
// Drops the stale hidden-bar places and repeated ids a saved dock state
// gathers, so that it loads the same way next time.
void CleanDockState(std::vector<DockedBarRecord>& bars);

// The main activity log: the local task folder and "TESSALY.LOG". FALSE
// (and an empty text) when either is missing.
BOOL GetLogFileName(CString& strPath);
