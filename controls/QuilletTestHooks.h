/* Seams of the controls library for its tests. Only the library's test
 * build (beside the test program) exports QuilletGetTestHooks; the library
 * that programs load has no such entry. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Where the locale settings are read: GetProfileString and GetProfileInt
 * of the "intl" section, or a replacement. */
typedef struct QuilletProfileReader {
    DWORD (WINAPI *getString)(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR out, DWORD size);
    UINT (WINAPI *getInt)(LPCSTR section, LPCSTR key, INT fallback);
} QuilletProfileReader;

typedef struct QuilletTestHooks {
    /* Replaces the profile (NULL: the system's) and reads the locale anew. */
    void (*setProfileReader)(const QuilletProfileReader* reader);
    /* Replaces the local clock (NULL: GetLocalTime). */
    void (*setLocalTime)(void (WINAPI *source)(LPSYSTEMTIME));
    void (*setMondayFirst)(BOOL mondayFirst);
    long (*liveItemRecords)(void);
    /* The locale record: time mode, leading zero, separators, designators. */
    void (*getLocale)(int* timeMode, int* leadingZero, char* dateSep, char* timeSep,
                      char* morning9, char* afternoon9, char* shortDate11, char* order3);
} QuilletTestHooks;
typedef const QuilletTestHooks* (*QuilletTestHooksProc)(void);

#ifdef __cplusplus
}
#endif
