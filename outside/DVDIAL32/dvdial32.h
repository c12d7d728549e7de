/* Stand-in for the package's dialog library DVDIAL32, which the cover sheet
   editor's open dialog calls from its hook. The editor relies on no result. */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef DVDIAL32_BUILD
#define DVDIAL32_API /* exported by DVDIAL32.def */
#else
#define DVDIAL32_API __declspec(dllimport)
#endif

/* Ordinal 9, when the file dialog is shown: centres the dialog (the hook's
   parent for an Explorer-style child hook, else the hook dialog itself)
   over its owner, or over the work area when it has none, kept on the
   work area. */
DVDIAL32_API void WINAPI dvDialogShown(HWND hook);
/* Ordinal 8, when the selection of an old-style file list changes:
   nothing the package's dialogs need here. */
DVDIAL32_API void WINAPI dvDialogListChanged(HWND hook);

#ifdef __cplusplus
}
#endif
