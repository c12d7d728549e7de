/* Stand-in for the package's message library PELLAM. */
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef PELLAM_BUILD
#define PELLAM_API /* exported by PELLAM.def, undecorated */
#else
#define PELLAM_API __declspec(dllimport)
#endif

/* When this environment variable names a file, messages are appended to it
   as lines "id<TAB>path<TAB>text"; whenever it is set at all, no box is
   shown (tests set it). */
#define PELLAM_LOG_VARIABLE "PELLAM_MESSAGE_LOG"

/* Message ids. */
#define PELLAM_CANT_CREATE  6348
#define PELLAM_SHORT_WRITE  6349

/* Tells the user about a failure concerning `path`. `flags` is 0. */
PELLAM_API int WINAPI ErrorMsg(HWND owner, UINT flags, UINT messageId, LPCSTR path);

#ifdef __cplusplus
}
#endif
