/* What the editor's core asks of its surroundings: memory for text blocks,
   release of graphics handles, message boxes, the CoverSheet directory and
   file access. Each has one replaceable place, so that the native tree and
   the tests can stand in for the platform. */
#pragma once
#include "CoverSheetDoc.h"

#include <stddef.h>

#ifndef _WIN32
#define MB_OK 0x00000000u
#define MB_ICONSTOP 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#endif

/* --- platform pieces (PlatformWin32.cpp or PlatformNative.cpp) --- */

/* A zero-filled movable block of TEXT_BLOCK_SIZE bytes, kept locked. */
HGLOBAL AllocTextBlock(char** lockedText);
void FreeTextBlock(HGLOBAL block);
void ReleaseBitmapHandles(BitmapObject* object);
void ReleaseMetafileHandle(MetafileObject* object);
/* Marks part of the page window for repainting (nothing without one). */
void InvalidatePageRect(const RECT* rect);
extern DocWindow g_PageWindow;

/* --- strings and messages --- */

/* The text of one of the editor's strings; "" for an unknown id. */
const char* EditorString(UINT id);

typedef int (*EditorMessageHook)(const char* text, const char* caption, UINT flags);
/* Replaces the message box (nullptr restores the platform's); returns the old hook. */
EditorMessageHook SetEditorMessageHook(EditorMessageHook hook);
/* Shows string `id` (a '^' is a line break) followed by `suffix`, under the
   editor's caption. */
int EditorMessage(UINT id, const char* suffix, UINT flags);
int PlatformMessageBox(const char* text, const char* caption, UINT flags);

/* --- the CoverSheet directory --- */

/* The setting "CoverSheet" of section "paths", read anew on every call,
   without a trailing backslash. */
void GetCoverSheetDirectory(char* out, size_t size);
typedef void (*CoverSheetDirectoryHook)(char* out, size_t size);
CoverSheetDirectoryHook SetCoverSheetDirectoryHook(CoverSheetDirectoryHook hook);
void PlatformCoverSheetDirectory(char* out, size_t size);
/* The settings file the platform reads ("dv4.ini" in the Windows folder). */
extern char g_SettingsFile[COVER_PATH_SIZE];

/* --- file access --- */

typedef void* CvrFile;
struct CvrFileOps {
    CvrFile (*openRead)(const char* path);       /* nullptr on failure */
    CvrFile (*create)(const char* path);         /* creates or truncates */
    long (*size)(CvrFile file);                  /* -1 when unknown */
    UINT (*read)(CvrFile file, void* buffer, UINT count);
    UINT (*write)(CvrFile file, const void* buffer, UINT count);
    void (*close)(CvrFile file);
    int (*replace)(const char* from, const char* to);   /* 1 on success */
    void (*remove)(const char* path);
};
/* The ops in use; tests may swap in their own. */
extern const CvrFileOps* g_CvrFileOps;
extern const CvrFileOps PlatformFileOps;
