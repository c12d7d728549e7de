// What the controls of the library share: the module, the property names,
// the clock face, the locale record and the 3D frames.
#pragma once

#ifndef OEMRESOURCE
#define OEMRESOURCE
#endif
#include <windows.h>

#include "ClockFace.h"
#include "IntlSettings.h"
#include "Quillet.h"

extern HINSTANCE g_module;
extern char g_listHeaderProp[30];
extern char g_clockProp[30];
extern char g_calendarProp[30];
extern bool g_mondayFirst;
extern bool g_faceLoaded;
extern FacePoint g_faceTable[kFacePoints];
extern ScreenRatio g_screenRatio;
extern int g_screenWidth;
extern IntlSettings g_intl;

// The library's string table and the profile (replaceable by tests).
const IntlSources& LibrarySources();
DWORD ReadProfileString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size);
void LoadLibraryString(UINT id, char* out, int size);
// The local time (replaceable by tests).
void GetNowLocal(SYSTEMTIME* now);
// The seconds count of the local date and time now.
uint32_t CurrentSeconds();
// Fills the process's locale record from the profile.
void ReadIntlSettings(HINSTANCE module);

// Frames of n lines: sunken has the shadow colour left and top and white
// right and bottom; raised swaps the two.
void DrawSunkenFrame(HDC dc, const RECT& r, int lines);
void DrawRaisedFrame(HDC dc, const RECT& r, int lines);

// The focus rectangle around a control's client area, drawn with
// exclusive-or: drawing it twice takes it away.
void DrawFocusAroundClient(HWND hwnd);
// The mouse position of a mouse message.
inline POINT MousePoint(LPARAM lParam)
{
    return POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)};
}

// Class registration, one per control file.
bool RegisterCalendarClass(HINSTANCE module);
bool RegisterClockClass(HINSTANCE module);
bool RegisterMicroScrollClass(HINSTANCE module);
bool RegisterListHeaderClass(HINSTANCE module);
void UnregisterControlClasses(HINSTANCE module);

// Registers one class, named by string `nameId`, unless `registered` is set.
bool RegisterControlClass(HINSTANCE module, UINT nameId, int nameLength, UINT style,
                          WNDPROC procedure, int extraBytes, bool* registered);
