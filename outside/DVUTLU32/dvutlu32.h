/* Stand-in for the package's utility library DVUTLU32: the package's
   folders, its about box, menu item states and the notes of a cover sheet.
   The viewer looks its entries up by name at run time, the cover sheet
   editor imports them by ordinal. */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef DVUTLU32_BUILD
#define DVUTLU32_API /* exported by DVUTLU32.def, undecorated */
#else
#define DVUTLU32_API __declspec(dllimport)
#endif

/* The folders come from section "Paths" of the package's DV4.INI in the
   Windows folder: key "TaskPath" for the program folder (and the help
   folder, where DV4.HLP lies), "LocalTaskPath" for the local work folder.
   A missing or empty key gives the folder this library was loaded from.
   When this environment variable names a file, that file is read instead
   of the Windows folder's DV4.INI (tests point it at a scratch file). */
#define DV_SETTINGS_VARIABLE "DV4_INI"

/* When this environment variable is set at all, no about box is shown;
   when it names a file, every request appends a line "about OWNER" to it
   (OWNER the owner window's handle in hexadecimal). Tests set it, so that
   no run waits for a person to close a box. */
#define DV_ABOUT_LOG_VARIABLE "DV_ABOUT_LOG"

/* Bytes of the notes buffer that ordinal 108 fills. */
#define DV_NOTES_BYTES 50

/* The folder functions fill `buffer` with a zero-terminated folder and
   return its length. A folder that does not fit in `size` bytes is
   refused, never cut: the buffer is then empty and the result 0. */
DVUTLU32_API int WINAPI DVGetTaskPath(LPSTR buffer, int size);
DVUTLU32_API int WINAPI DVGetLocalTaskPath(LPSTR buffer, int size);
/* Ordinal 100: the package's help folder. */
DVUTLU32_API int WINAPI dvGetHelpPath(LPSTR buffer, int size);

/* Ordinal 108: the notes of the cover sheet at `path`, as the open dialog
   shows them (the leading ';' dropped, up to the first line break), into a
   buffer of DV_NOTES_BYTES bytes. 1, or 0 with an empty buffer when the
   file cannot be read or is no cover sheet. */
DVUTLU32_API int WINAPI dvGetCoverSheetNotes(LPCSTR path, LPSTR notes);

/* Ordinal 200, and by name: the package's about box, modal to `owner`;
   returns when it is closed. */
DVUTLU32_API int WINAPI dvAboutDialog(HWND owner, HINSTANCE instance);

/* Ordinal 255: greys the menu item with command `item` (grey not 0) or
   enables it. Ordinal 256: sets (MF_CHECKED, 8) or clears (0) its check
   mark. Both answer the item's former state, or (UINT)-1 when the menu has
   no such item. */
DVUTLU32_API UINT WINAPI dvGrayMenuItem(HMENU menu, UINT item, BOOL grey);
DVUTLU32_API UINT WINAPI dvCheckMenuItem(HMENU menu, UINT item, UINT check);

#ifdef __cplusplus
}
#endif
