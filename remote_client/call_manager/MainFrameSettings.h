// The settings as the main frame loads and saves them on Windows: the
// application's registry profile, the computer's name, data resource 101,
// the window's place and its bar state. The main frame calls these from
// its construction, its creation and its close.
#pragma once

#include "CallManagerSettings.h"
#include "FrameworkWin.h"

class CRemoteVimbleBar;

void LoadSettings(CCallManagerSettings& settings);
void SaveSettings(CCallManagerSettings& settings);

// At creation: the window moved to "Left"/"Top" (only when neither is -1),
// the bar's tool tips and size, then the frame's bar state. Gives the list
// style for the address book view.
DWORD LoadWindowState(CFrameWnd* pFrame, CRemoteVimbleBar* pBar);
// At close: nothing while the window is minimised.
void SaveWindowState(CFrameWnd* pFrame, CRemoteVimbleBar* pBar, DWORD nListStyle);
// Cleans the bar state saved under the profile name and saves it again.
void SaveDockState(LPCTSTR lpszProfileName);
