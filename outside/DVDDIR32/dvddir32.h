/* Stand-in for the package's directory library DVDDIR32. The upgrade
   utility calls its ordinal 73 once, first of all, and relies on nothing
   it does: the stand-in only answers the call. */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef DVDDIR32_BUILD
#define DVDDIR32_API /* exported by DVDDIR32.def */
#else
#define DVDDIR32_API __declspec(dllimport)
#endif

/* Ordinal 73: start-up of the library; no arguments, no result. */
DVDDIR32_API void WINAPI dvDirStartup(void);

#ifdef __cplusplus
}
#endif
