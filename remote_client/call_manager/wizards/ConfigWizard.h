// The client configuration wizard, as the main window runs it: at the first
// start, for the "ConfigWizard" switch and from the Settings menu. The
// pages are preset from the settings; only Finish copies them back and
// saves all settings at once.
#pragma once

#include "ConfigWizardValues.h"
#include "ProfileStore.h"

#include <functional>

class CWnd;

// Runs the sheet on the values; TRUE when it ended with Finish, the values
// then read back from the pages.
BOOL RunConfigWizardSheet(CWnd* pParentWnd, ConfigWizardValues& values);

// Returns what `newEntry` (the Address Entry Wizard) returns when the last
// page asked for it, else 0.
int RunConfigWizard(CWnd* pMainWnd, CCallManagerSettings& settings, CProfileStore& profile,
                    BOOL bRunAddressWizard, const std::function<int()>& newEntry);
