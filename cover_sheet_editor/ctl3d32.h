/* The three-dimensional dialog library, imported by ordinal (the system's
   own ctl3d32.dll serves them). */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) BOOL WINAPI Ctl3dColorChange(void);
__declspec(dllimport) BOOL WINAPI Ctl3dRegister(HINSTANCE instance);
__declspec(dllimport) BOOL WINAPI Ctl3dUnregister(HINSTANCE instance);
__declspec(dllimport) BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance);
#ifdef __cplusplus
}
#endif
