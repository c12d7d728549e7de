// What the configuration wizard's pages show, taken from the settings
// before the wizard runs and put back when it ends with Finish.
#pragma once

#include "CallManagerSettings.h"

struct ConfigWizardValues {
    BOOL bFirstRun = FALSE;       // the first start's welcome page
    CString strComputerName;
    int nFullScreen = -1;         // radio index: 0 yes, 1 no
    int nScale = -1;
    int nShortcutKeys = -1;       // 0 to the other computer, 1 here
    int nRedialAttempts = -1;
    int nRedialDelay = -1;
    int nSearchTime = -1;
    int nPerfQuery = -1;          // 0 show the performance pages, 1 skip them
    int nBitmapCache = -1;        // list indexes
    int nFontCache = -1;
    int nTextQuality = -1;
    int nDataCompression = -1;
    int nFinish = -1;             // 0 run the Address Entry Wizard, 1 return
};

ConfigWizardValues PresetConfigWizard(const CCallManagerSettings& settings, BOOL bRunAddressWizard);
// A list left without a selection (a stored value outside its list) or a
// number that never was one keeps the setting as it was.
void StoreConfigWizard(const ConfigWizardValues& values, CCallManagerSettings& settings);
