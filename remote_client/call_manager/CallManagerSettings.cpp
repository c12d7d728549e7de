/*
 * Moves settings between memory and a profile store whose section and value names are loaded from
 * the string table. One table ties each plain integer to its names, default and member, so loading
 * and saving walk the same list; the port, computer name, first-run flag and resource words are
 * handled one by one. Values that index a table are brought into range after reading and again
 * before writing. The remaining functions do the same for the window state, tidy a saved dock
 * state and build the log path, and work only on the objects passed in.
 */
#include "CallManagerSettings.h"

#include "ByteReader.h"
#include "LogPaths.h"
#include "resources/CallManagerResource.h"
#include "resources/SessionResource.h"

#include <algorithm>
#include <string>

namespace {

CString Text(UINT nId)
{
    CString text;
    text.LoadString(nId);
    return text;
}

// An index outside its table reads as the table's default.
DWORD InRange(DWORD value, DWORD last, DWORD fallback)
{
    // Being unsigned, a negative value turns into a large one, so a single test covers both ends:
    // a stored -1 becomes 0xFFFFFFFF, exceeds 5 and gives the cache default 5.
    return value <= last ? value : fallback;
}

// The values of "Communications Settings" and "General Settings" that are
// read and written the same way, in their order.
struct IntSetting {
    UINT nSectionId;
    UINT nNameId;
    int nDefault;
    DWORD CCallManagerSettings::*pMember;
};

// The defaults repeat those of the constructor, so a fresh object and one loaded from an empty
// profile agree; change both together.
const IntSetting kIntSettings[] = {
    {IDS_SECTION_COMMUNICATIONS, IDS_MAX_SEARCH_TIME, 30, &CCallManagerSettings::m_nMaxSearchTime},
    {IDS_SECTION_COMMUNICATIONS, IDS_REDIAL_DELAY, 30, &CCallManagerSettings::m_nRedialDelay},
    {IDS_SECTION_COMMUNICATIONS, IDS_REDIAL_ATTEMPTS, 3, &CCallManagerSettings::m_nRedialAttempts},
    {IDS_SECTION_COMMUNICATIONS, IDS_SPX_BROADCAST_RETRY, 3, &CCallManagerSettings::m_nSpxBroadcastRetry},
    {IDS_SECTION_COMMUNICATIONS, IDS_SPX_RESPONSE_WAIT, 10, &CCallManagerSettings::m_nSpxResponseWait},
    {IDS_SECTION_GENERAL, IDS_LAST_SELECTED, 0, &CCallManagerSettings::m_nLastSelected},
    {IDS_SECTION_GENERAL, IDS_BITMAP_CACHE_SIZE, 5, &CCallManagerSettings::m_nBitmapCache},
    {IDS_SECTION_GENERAL, IDS_MAX_DYNAMIC_FONTS, 15, &CCallManagerSettings::m_nCachedFonts},
    {IDS_SECTION_GENERAL, IDS_TEXT_QUALITY, 2, &CCallManagerSettings::m_nTextQuality},
    {IDS_SECTION_GENERAL, IDS_DATA_COMPRESSION, 0, &CCallManagerSettings::m_nDataCompression},
    {IDS_SECTION_GENERAL, IDS_FULL_SCREEN_ON_CONNECT, 0, &CCallManagerSettings::m_bFullScreen},
    {IDS_SECTION_GENERAL, IDS_SCALE_HOST_IMAGE, 0, &CCallManagerSettings::m_bScaleHostImage},
    {IDS_SECTION_GENERAL, IDS_SHORTCUT_KEYS_DEST, 0, &CCallManagerSettings::m_nShortcutKeysDest},
};

}

CCallManagerSettings::CCallManagerSettings()
    : m_bFullScreen(0), m_bScaleHostImage(0), m_nTextQuality(2), m_nCachedFonts(15), m_nBitmapCache(5),
      m_nDataCompression(0), m_nRedialAttempts(3), m_nRedialDelay(30), m_nMaxSearchTime(30),
      m_nShortcutKeysDest(0), m_wSpxPort(0), m_nSpxBroadcastRetry(3), m_nSpxResponseWait(10),
      m_nLastSelected(0), m_bFirstRun(1), m_dwReservedValue(1), m_dwHelloValue(0)
{
}

void CCallManagerSettings::HoldIndexesInRange()
{
    // m_nLastSelected is not held here, because (DWORD)-1 is its valid mark for no selection and
    // has to survive a save and load.
    m_nBitmapCache = InRange(m_nBitmapCache, 5, 5);
    m_nCachedFonts = InRange(m_nCachedFonts, 15, 15);
    m_nTextQuality = InRange(m_nTextQuality, 2, 2);
    m_nDataCompression = InRange(m_nDataCompression, 3, 0);
}

void CCallManagerSettings::LoadSettings(CProfileStore& profile, LPCTSTR windowsComputerName,
                                        const BYTE* pResource, size_t nResourceSize)
{
    m_dwReservedValue = 1;
    m_dwHelloValue = 0;
    if (pResource != nullptr) {
        CByteReader reader(pResource, nResourceSize);
        DWORD reserved = reader.ReadU32();
        DWORD hello = reader.ReadU32();
        // Both words are read before either member is set, so a resource too short for the pair
        // leaves the defaults 1 and 0 rather than half of it.
        if (!reader.Failed()) {
            m_dwReservedValue = reserved;
            m_dwHelloValue = hello;
        }
    }

    CString application = Text(IDS_SECTION_APPLICATION);
    CString firstTime = Text(IDS_FIRST_TIME);
    m_bFirstRun = (DWORD)profile.GetProfileInt(application, firstTime, 1);
    // The profile value is cleared at once, but the member stays set for this run; the next load
    // reads 0.
    if (m_bFirstRun != 0)
        profile.WriteProfileInt(application, firstTime, 0);

    for (const IntSetting& setting : kIntSettings)
        this->*setting.pMember = (DWORD)profile.GetProfileInt(Text(setting.nSectionId), Text(setting.nNameId), setting.nDefault);
    // Kept out of the table because this member is a WORD, while the table's member pointers reach
    // DWORDs only.
    m_wSpxPort = (WORD)profile.GetProfileInt(Text(IDS_SECTION_COMMUNICATIONS), Text(IDS_SPX_PORT_NUMBER), 0);
    HoldIndexesInRange();

    m_strComputerName = profile.GetProfileString(Text(IDS_SECTION_IDENTIFICATION), Text(IDS_COMPUTER_NAME),
                                          windowsComputerName != nullptr ? windowsComputerName : "");
}

void CCallManagerSettings::SaveSettings(CProfileStore& profile)
{
    // This changes the members themselves, so the caller's object is also in range after a save.
    HoldIndexesInRange();
    for (const IntSetting& setting : kIntSettings)
        profile.WriteProfileInt(Text(setting.nSectionId), Text(setting.nNameId), (int)(this->*setting.pMember));
    profile.WriteProfileInt(Text(IDS_SECTION_COMMUNICATIONS), Text(IDS_SPX_PORT_NUMBER), m_wSpxPort);
    profile.WriteProfileString(Text(IDS_SECTION_IDENTIFICATION), Text(IDS_COMPUTER_NAME), m_strComputerName);
}

void LoadWindowState(CProfileStore& profile, MainWindowState& state)
{
    CString section = Text(IDS_SECTION_APPLICATION);
    state.nLeft = profile.GetProfileInt(section, Text(IDS_LEFT), -1);
    state.nTop = profile.GetProfileInt(section, Text(IDS_TOP), -1);
    state.nListStyle = InRange((DWORD)profile.GetProfileInt(section, Text(IDS_ADDRESS_BOOK_VIEW), 0), 3, 0);
    state.bToolTips = (DWORD)profile.GetProfileInt(section, Text(IDS_TOOLTIPS), 1);
    state.bLargeBar = (DWORD)profile.GetProfileInt(section, Text(IDS_LARGE_BAR), 1);
}

void SaveWindowState(CProfileStore& profile, const MainWindowState& state)
{
    CString section = Text(IDS_SECTION_APPLICATION);
    profile.WriteProfileInt(section, Text(IDS_LEFT), state.nLeft);
    profile.WriteProfileInt(section, Text(IDS_TOP), state.nTop);
    profile.WriteProfileInt(section, Text(IDS_ADDRESS_BOOK_VIEW), (int)InRange(state.nListStyle, 3, 0));
    profile.WriteProfileInt(section, Text(IDS_TOOLTIPS), (int)state.bToolTips);
    profile.WriteProfileInt(section, Text(IDS_LARGE_BAR), (int)state.bLargeBar);
}

CString BarStateProfileName()
{
    CString name = Text(IDS_SECTION_APPLICATION);
    // The empty test has to come first: the index of the last character would be -1 for an empty
    // name.
    if (name.IsEmpty() || name[name.GetLength() - 1] != '\\')
        name += '\\';
    name += Text(IDS_BAR_STATE_NAME);
    return name;
}

// The first pass compares each bar with the others and clears outdated hidden places; the second
// works inside one list, removing repeats and trimming the end. Entries are set to 0 before any
// are cut off, so positions hold still while a list is searched.
void CleanDockState(std::vector<DockedBarRecord>& bars)
{
    const DWORD kHiddenMarker = 0x10000;
    for (const DockedBarRecord& hidden : bars) {
        DWORD marker = hidden.nBarId + kHiddenMarker;
        for (DockedBarRecord& other : bars) {
            // The dock bar named by nLastDockBarId is left alone in this pass, as is the bar's own
            // list.
            if (&other == &hidden || other.nBarId == hidden.nLastDockBarId)
                continue;
            // Every place kept for it but the last one.
            std::vector<DWORD>& ids = other.containedIds;
            auto last = std::find(ids.rbegin(), ids.rend(), marker);
            if (last == ids.rend())
                continue;
            // Turns the distance from the end into a forward index. For marker 0x10005 in {0,
            // 0x10005, 7, 0x10005} the distance is 0, keep is 4 - 1 - 0 = 3, and only index 1 is
            // cleared, giving {0, 0, 7, 0x10005}.
            size_t keep = ids.size() - 1 - (size_t)(last - ids.rbegin());
            for (size_t i = 0; i < keep; ++i)
                if (ids[i] == marker)
                    ids[i] = 0;
        }
    }
    for (DockedBarRecord& bar : bars) {
        std::vector<DWORD>& ids = bar.containedIds;
        // The first copy of an id stays. Zeros are passed over because they end rows and may
        // repeat; an id and its hidden form count as different.
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] != 0 && std::find(ids.begin(), ids.begin() + (ptrdiff_t)i, ids[i]) != ids.begin() + (ptrdiff_t)i)
                ids[i] = 0;
        // The list is closed with exactly one zero: {0, 7, 0, 7} became {0, 7, 0, 0} above, is cut
        // to {0, 7} and ends as {0, 7, 0}. A list of zeros alone ends up empty.
        while (!ids.empty() && ids.back() == 0)
            ids.pop_back();
        if (!ids.empty())
            ids.push_back(0);
    }
}

BOOL GetLogFileName(CString& strPath)
{
    strPath.Empty();
    CString name = Text(IDS_MAIN_LOG_NAME);
    if (name.IsEmpty())
        return FALSE;
    char folder[260] = {};
    GetLocalTaskPath(folder, sizeof folder);
    // The folder call's own result is not looked at; an empty joined path is what reports failure,
    // with strPath already emptied.
    std::string path = JoinLogPath(folder, (LPCTSTR)name);
    if (path.empty())
        return FALSE;
    strPath = path.c_str();
    return TRUE;
}
