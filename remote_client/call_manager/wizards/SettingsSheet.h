// The "Call Manager Settings" sheet as the main window opens it from the
// Settings menu and the bar. It edits the settings in memory only: they
// reach the registry when the main window closes.
#pragma once

#include "SettingsSheetValues.h"

class CWnd;

// The page to show first: 805 General, 800 Connect Attempts, 813
// Performance, anything else the first. TRUE when the sheet ended with OK.
BOOL DoSettingsSheet(CWnd* pMainWnd, CCallManagerSettings& settings, UINT nPageTemplateId);
