// Pictures of windows for a person to look at, shared by the Call
// Manager's window tests.
#pragma once

#include "FrameworkWin.h"

// With LUMA_SHOT_DIR set, the window as the screen shows it, as a BMP file
// of that name there.
void SaveScreenshot(HWND hWnd, const char* name);
