// What the "Call Manager Settings" sheet's pages show, taken from the
// settings before the sheet runs and put back on OK.
#pragma once

#include "CallManagerSettings.h"

struct SettingsSheetValues {
    CString strComputerName;
    int nFullScreen = -1;        // check boxes
    int nScale = -1;
    int nShortcutKeys = -1;      // radio: 0 to the other computer, 1 here
    int nRedialAttempts = -1;
    int nRedialDelay = -1;
    int nSearchTime = -1;
    int nBitmapCache = -1;       // list indexes
    int nFontCache = -1;
    int nTextQuality = -1;
    int nDataCompression = -1;
};

SettingsSheetValues PresetSettingsSheet(const CCallManagerSettings& settings);
// A list without a selection keeps its setting.
void StoreSettingsSheet(const SettingsSheetValues& values, CCallManagerSettings& settings);
