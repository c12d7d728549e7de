/* Stand-in for the package's toolbar library NDV32: the entries the toolbar
   converter calls and the Vimble Bar of the cover sheet editor. They are
   exported by ordinal only. */
#pragma once
#include <windows.h>
#include <stddef.h>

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

/* The bar record a program keeps a pointer to. Its callers use the fields
   at these offsets; what lies between them is the library's own. */
#define NDV_MAX_BAR_WINDOWS 15
typedef struct NdvBarRecord {
    DWORD reserved0;
    HWND statusWindow;                    /* 4: placed below the page by NdvLayoutBars */
    BYTE reserved8[24];
    HWND barWindows[NDV_MAX_BAR_WINDOWS]; /* 32 + 4k */
    HWND owner;                           /* 92 */
    BYTE reserved96[2213 - 96];
    BYTE started;                         /* 2213: set by the program at start */
    BYTE reserved2214[2];
    LONG engagedCommand;                  /* 2216: -1 unless a button is held down */
    BYTE engagedBar;                      /* 2220: the bar window of that button */
    BYTE reserved2221[3];
    /* The library's own state from here on. */
    BOOL largeButtons;
} NdvBarRecord;

/* The message that releases an engaged button (sent to the bar window). */
#define NDV_RELEASE_BUTTON 0x4C9
/* Button states of NdvSetButtonState. */
#define NDV_COMMAND_RUNS 0
#define NDV_ENABLE 2
#define NDV_GREY 3
/* Resource type of a bar description (a toolbar file). */
#define NDV_BAR_RESOURCE_TYPE 263

/* @7: allocates a bar record into *record; 0 when it cannot. */
NDV32_API int WINAPI NdvCreateBarRecord(NdvBarRecord** record, int reserved);
/* @35: large (not 0) or small buttons for bars built from now on. */
NDV32_API void WINAPI NdvSetLargeButtons(NdvBarRecord* record, BOOL large);
/* @32: builds bar window 0 of `owner` from the bar description resource
   `id` of `instance`; its buttons send WM_COMMAND(command, 0) to the owner.
   0 when the description is missing or damaged. */
NDV32_API int WINAPI NdvCreateBar(HWND owner, HINSTANCE instance, int id, int reserved,
                                  NdvBarRecord* record);
/* @2: puts the bar windows at the top of the owner's client area and the
   status window (keeping its height) at its bottom; `page` gets what is
   left between them. */
NDV32_API void WINAPI NdvLayoutBars(HWND owner, NdvBarRecord* record, int reserved, int flag,
                                    RECT* page, int reserved2);
/* @27: a command runs (the button is released), or its button is enabled
   or greyed. */
NDV32_API void WINAPI NdvSetButtonState(int bar, int state, WPARAM command, NdvBarRecord* record);
/* @33: the system colours changed. */
NDV32_API void WINAPI NdvColorsChanged(NdvBarRecord* record);
/* @5: destroys what is left of the bars and frees the record. */
NDV32_API void WINAPI NdvFreeBarRecord(NdvBarRecord* record);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
static_assert(offsetof(NdvBarRecord, statusWindow) == 4, "bar record layout");
static_assert(offsetof(NdvBarRecord, barWindows) == 32, "bar record layout");
static_assert(offsetof(NdvBarRecord, owner) == 92, "bar record layout");
static_assert(offsetof(NdvBarRecord, started) == 2213, "bar record layout");
static_assert(offsetof(NdvBarRecord, engagedCommand) == 2216, "bar record layout");
static_assert(offsetof(NdvBarRecord, engagedBar) == 2220, "bar record layout");
#endif
