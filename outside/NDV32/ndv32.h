/* Stand-in for the package's toolbar library NDV32: the entries the toolbar
   converter calls. They are exported by ordinal only. */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef NDV32_BUILD
#define NDV32_API /* exported by NDV32.def */
#else
#define NDV32_API __declspec(dllimport)
#endif

/* Returned by NdvStoreIcon when the icon could not be stored. */
#define NDV_NO_ICON_OFFSET 0xFFFF

/* @17: the icon a bar shows for a button without an icon of its own. */
NDV32_API HICON WINAPI NdvDefaultIcon(void* barSet, int secondCommand);

/* @22: appends `length` icon bytes to a bar set's icon buffer, growing it
   (the buffer is allocated when *buffer is 0) and keeping it locked: *buffer
   and *bytes are updated. Returns the offset at which the icon now lies, or
   NDV_NO_ICON_OFFSET, with the buffer as it was, when it cannot grow or the
   offset would not fit in 16 bits. */
NDV32_API WORD WINAPI NdvStoreIcon(const BYTE* icon, WORD length, HGLOBAL* buffer, BYTE** bytes);

/* @28: a value the bar keeps with a button that has no icon of its own. */
NDV32_API DWORD WINAPI NdvButtonValue(void* barSet, void* buttonRecord);

#ifdef __cplusplus
}
#endif
