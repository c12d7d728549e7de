/*
 * Converts the stored settings to the forms the controls use, and back. Flags become 0 or 1,
 * numbers become signed so that -1 can mean no selection, and the shortcut key choice is turned
 * round in both directions.
 */
#include "SettingsSheetValues.h"

namespace {

// Without the check, -1 would be stored as 4294967295; a negative index leaves the old value in
// place.
void StoreIndex(int nIndex, DWORD& value)
{
    if (nIndex >= 0)
        value = (DWORD)nIndex;
}

} // namespace

SettingsSheetValues PresetSettingsSheet(const CCallManagerSettings& settings)
{
    SettingsSheetValues values;
    values.strComputerName = settings.m_strComputerName;
    values.nFullScreen = settings.m_bFullScreen != 0;
    values.nScale = settings.m_bScaleHostImage != 0;
    // Only a stored 1 selects the first radio. Any other value selects the second, so a stored 2
    // shows as 1 and is written back as 0.
    values.nShortcutKeys = settings.m_nShortcutKeysDest == 1 ? 0 : 1;
    values.nRedialAttempts = (int)settings.m_nRedialAttempts;
    values.nRedialDelay = (int)settings.m_nRedialDelay;
    values.nSearchTime = (int)settings.m_nMaxSearchTime;
    values.nBitmapCache = (int)settings.m_nBitmapCache;
    values.nFontCache = (int)settings.m_nCachedFonts;
    values.nTextQuality = (int)settings.m_nTextQuality;
    values.nDataCompression = (int)settings.m_nDataCompression;
    return values;
}

void StoreSettingsSheet(const SettingsSheetValues& values, CCallManagerSettings& settings)
{
    settings.m_strComputerName = values.strComputerName;
    settings.m_bFullScreen = values.nFullScreen != 0;
    settings.m_bScaleHostImage = values.nScale != 0;
    // Unlike the lists, a missing selection does not keep the setting: -1 is stored as 0, just
    // like the second radio.
    settings.m_nShortcutKeysDest = values.nShortcutKeys == 0 ? 1 : 0;
    StoreIndex(values.nRedialAttempts, settings.m_nRedialAttempts);
    StoreIndex(values.nRedialDelay, settings.m_nRedialDelay);
    StoreIndex(values.nSearchTime, settings.m_nMaxSearchTime);
    StoreIndex(values.nBitmapCache, settings.m_nBitmapCache);
    StoreIndex(values.nFontCache, settings.m_nCachedFonts);
    StoreIndex(values.nTextQuality, settings.m_nTextQuality);
    StoreIndex(values.nDataCompression, settings.m_nDataCompression);
}
