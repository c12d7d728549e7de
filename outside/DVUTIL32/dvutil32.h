/* Stand-in for the package's second utility library DVUTIL32, which the
   upgrade utility imports by ordinal: the help folder and the about box,
   the same as DVUTLU32's (whose settings and silent mode apply). */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef DVUTIL32_BUILD
#define DVUTIL32_API /* exported by DVUTIL32.def */
#else
#define DVUTIL32_API __declspec(dllimport)
#endif

/* Ordinal 100: the product's help folder into `buffer` of `size` bytes;
   its length, or 0 with an empty buffer when it does not fit. */
DVUTIL32_API int WINAPI dvUtilHelpPath(LPSTR buffer, int size);
/* Ordinal 200: the product's about box, modal to `owner`. */
DVUTIL32_API int WINAPI dvUtilAboutDialog(HWND owner, HINSTANCE instance);

#ifdef __cplusplus
}
#endif
