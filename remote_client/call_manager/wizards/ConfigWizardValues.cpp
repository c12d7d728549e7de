/*
 * Translates between the stored settings and the indexes and numbers the wizard pages use.
 * Negative values mean no answer and are never stored.
 */
#include "ConfigWizardValues.h"

namespace {

// Radio order puts yes first, so the flag is turned round: 1 gives 0, and 0 gives 1.
int YesNoIndex(DWORD value)
{
    return value != 0 ? 0 : 1;
}

// Undoes YesNoIndex; -1, no button chosen, leaves the flag alone.
void StoreYesNo(int nIndex, DWORD& value)
{
    if (nIndex >= 0)
        value = nIndex == 0 ? 1 : 0;
}

void StoreNumber(int nValue, DWORD& value)
{
    if (nValue >= 0)
        value = (DWORD)nValue;
}

} // namespace

ConfigWizardValues PresetConfigWizard(const CCallManagerSettings& settings, BOOL bRunAddressWizard)
{
    ConfigWizardValues values;
    values.bFirstRun = settings.m_bFirstRun != 0;
    values.strComputerName = settings.m_strComputerName;
    values.nFullScreen = YesNoIndex(settings.m_bFullScreen);
    values.nScale = YesNoIndex(settings.m_bScaleHostImage);
    values.nShortcutKeys = settings.m_nShortcutKeysDest == 1 ? 0 : 1;
    // A stored number above INT_MAX turns negative in this cast, and StoreNumber then leaves the
    // setting as it was.
    values.nRedialAttempts = (int)settings.m_nRedialAttempts;
    values.nRedialDelay = (int)settings.m_nRedialDelay;
    values.nSearchTime = (int)settings.m_nMaxSearchTime;
    // Only the first run proposes going through the performance pages.
    values.nPerfQuery = values.bFirstRun ? 0 : 1;
    values.nBitmapCache = (int)settings.m_nBitmapCache;
    values.nFontCache = (int)settings.m_nCachedFonts;
    values.nTextQuality = (int)settings.m_nTextQuality;
    values.nDataCompression = (int)settings.m_nDataCompression;
    values.nFinish = bRunAddressWizard ? 0 : 1;
    return values;
}

void StoreConfigWizard(const ConfigWizardValues& values, CCallManagerSettings& settings)
{
    settings.m_strComputerName = values.strComputerName;
    StoreYesNo(values.nFullScreen, settings.m_bFullScreen);
    StoreYesNo(values.nScale, settings.m_bScaleHostImage);
    // Fits here too, since index 0 stands for destination 1 and index 1 for 0.
    StoreYesNo(values.nShortcutKeys, settings.m_nShortcutKeysDest);
    StoreNumber(values.nRedialAttempts, settings.m_nRedialAttempts);
    StoreNumber(values.nRedialDelay, settings.m_nRedialDelay);
    StoreNumber(values.nSearchTime, settings.m_nMaxSearchTime);
    StoreNumber(values.nBitmapCache, settings.m_nBitmapCache);
    StoreNumber(values.nFontCache, settings.m_nCachedFonts);
    StoreNumber(values.nTextQuality, settings.m_nTextQuality);
    // bFirstRun, nPerfQuery and nFinish only steer the wizard and are not stored.
    StoreNumber(values.nDataCompression, settings.m_nDataCompression);
}
