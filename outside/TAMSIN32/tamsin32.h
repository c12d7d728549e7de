/* Stand-in for the package's file library TAMSIN32: handle-based and
   stream-based file access over the platform's files. */
#pragma once
#include <windows.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef TAMSIN32_BUILD
#define TAMSIN32_API /* exported by TAMSIN32.def, undecorated */
#else
#define TAMSIN32_API __declspec(dllimport)
#endif

/* When this environment variable holds a number, no file written through
   WriteFile32 or flwrite grows beyond that many bytes: a write that would
   is cut short there, as on a full disk (tests set it). */
#define TAMSIN32_ROOM_VARIABLE "TAMSIN32_FILE_ROOM"

/* OpenFile32 modes */
#define TF_READ      0x0000
#define TF_WRITE     0x0001
#define TF_READWRITE 0x0002
#define TF_DELETE    0x0200
#define TF_CREATE    0x1000

/* Opens, creates or deletes a file. The result is a platform file handle
   (INVALID_HANDLE_VALUE, that is -1, on failure); for TF_DELETE it is 0 on
   success. `attributes` are the platform's file flags and attributes. */
TAMSIN32_API HANDLE WINAPI OpenFile32(LPCSTR path, UINT mode, DWORD attributes);
/* Moves up to `count` bytes; the result is the number moved (0 on error). */
TAMSIN32_API UINT WINAPI ReadFile32(HANDLE file, LPVOID buffer, UINT count);
TAMSIN32_API UINT WINAPI WriteFile32(HANDLE file, LPCVOID buffer, UINT count);
TAMSIN32_API BOOL WINAPI CloseFile32(HANDLE file);

/* flopen modes */
#define FL_READ  1
#define FL_WRITE 32   /* creates or replaces the file */

typedef struct FLFILE FLFILE;

/* Stream access in the manner of stdio: the end-of-file indication is set
   once a read returns fewer items than asked for. */
TAMSIN32_API FLFILE* __cdecl flopen(const char* path, int mode);
TAMSIN32_API size_t __cdecl flread(void* buffer, size_t size, size_t count, FLFILE* stream);
TAMSIN32_API size_t __cdecl flwrite(const void* buffer, size_t size, size_t count, FLFILE* stream);
TAMSIN32_API int __cdecl fleof(FLFILE* stream);
TAMSIN32_API int __cdecl flclose(FLFILE* stream);

#ifdef __cplusplus
}
#endif
