// What the session's dialogs with a country list share: their own TAPI
// line application, and the list filled with "%s (%lu)" items carrying the
// country identifier, the given country selected by that identifier (never
// by a name that may begin another's).
#pragma once

#include "FrameworkWin.h"

class CTapiLines;

// For the application's main window; null when TAPI cannot be initialised.
CTapiLines* CreateDialogTapi();
void FillCountryList(HWND hList, CTapiLines* pTapi, DWORD dwCountryId);
// The identifier of the selected country, or `dwDefault` when none is.
DWORD SelectedCountry(HWND hList, DWORD dwDefault);
