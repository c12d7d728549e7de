/* The editor program: its windows, their shared state and the places where
   modal pieces (help, the font and file dialogs) can be replaced by tests.
   Message boxes go through EditorMessage (EditorServices.h). */
#pragma once
#include "ClipRecords.h"
#include "CoverSheetDoc.h"
#include "EditorIds.h"
#include "PageLayout.h"
#include "ndv32.h"

#include <windows.h>
#include <commdlg.h>

#define WM_COVERSHEET_SAVED (WM_USER + 100)
#define DV_RWMS_COVERSHEET_DIR_CHANGE_NAME "DV_RWMS_COVERSHEET_DIR_CHANGE"
#define CLIPBOARD_POLL_TIMER 1

/* What a drag in the page window is doing. */
enum DragMode { DRAG_NONE, DRAG_MOVE, DRAG_HANDLE, DRAG_KEY_MOVE, DRAG_KEY_RESIZE };

struct EditorWindows {
    HINSTANCE instance;
    HWND mainWindow;
    HWND pageWindow;
    HDC pageDC;                     /* the page window's own context */
    NdvBarRecord* bar;
    HACCEL accelerators;
    int viewMode;                   /* 229, 230 or 231 */
    int rememberedViewMode;         /* where the right button goes back to */
    int scrollX, scrollY;           /* display pixels scrolled off the page window */
    BOOL defaultPathMode;           /* started with "/~" */
    HWND caller;                    /* told of each save ("/@") */
    UINT dirChangeMessage;
    UINT clipFormats[CLIP_FORMAT_COUNT];
    char coverSheetDirectory[COVER_PATH_SIZE];
    char objectsDefaultPath[COVER_PATH_SIZE];
    char picturePath[COVER_PATH_SIZE];      /* chosen for the next placed picture */
    BOOL showBar;
    BOOL largeBar;
    BOOL maximized;
    HHOOK f1Hook;
    /* Drawing objects of the status line. */
    HFONT statusFont;
    int statusFieldHeight;
    int statusFieldWidths[3];
    char statusTexts[3][64];
    HBRUSH faceBrush;
    HPEN shadowPen, highlightPen;
    /* Selection and dragging. */
    HWND handles[HANDLE_COUNT];
    RECT selectionDevice;           /* the selection in page window client coordinates */
    RECT dragOrigin;
    DragMode drag;
    int dragHandle;
    POINT dragStart;
    RECT focusDisplay;              /* the focus rectangle, display coordinates */
    BOOL focusShown;
    RECT keyPageRect;               /* the keyboard edit in progress, dots */
};
extern EditorWindows g_App;

/* --- start and main window (MainWindow.cpp) --- */
int RegisterEditorClasses(HINSTANCE instance);
/* Everything up to the message loop; 0 when the editor cannot start. */
int StartEditor(HINSTANCE instance, const char* commandLine, int show);
int RunEditorLoop(void);
LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int QuerySaveChanges(void);
void UpdateWindowTitle(void);
int MessageBoxById(HWND owner, UINT id, const char* suffix);

/* --- page window (PageWindow.cpp) --- */
LRESULT CALLBACK PageWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK HandleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void LayoutPage(HWND mainWindow, int reset);
void SelectPageObject(void);
void DeselectPageObject(int keepStatus);
void BeginKeyboardEdit(int resize);
void KeyboardStep(int key);
void CommitKeyboardEdit(int wasMove);
/* Device (page window client) and display coordinates. */
POINT DeviceToDisplay(POINT device);
RECT DisplayToDevice(const RECT& display);
void InvalidateDisplayRect(const RECT& display, int grow);

/* --- status line (StatusLine.cpp) --- */
LRESULT CALLBACK StatusWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void CreateStatusFont(void);
HWND CreateStatusWindow(HWND mainWindow);
void SetStatusTexts(const char* kind, const char* position, const char* size);
void ShowPositionStatus(int live);
void ShowSizeStatus(int live);
void Draw3DInset(HDC dc, const RECT* rect);

/* --- settings, help, hook, notification (EditorIni.cpp) --- */
void ReadEditorSettings(void);
void ReadStartSize(RECT* out);
void SaveEditorSettings(void);
void ChooseDefaultFace(char* face, size_t size);
void ShowHelp(UINT command, ULONG_PTR data);
void InstallF1Hook(void);
void RemoveF1Hook(void);
LRESULT CALLBACK F1HookProc(int code, WPARAM wParam, LPARAM lParam);
void UpdateSysColors(void);
void ShowVimbleBar(BOOL show);
void NotifyCoverSheetSaved(const char* savedName);

/* --- option and file dialogs (OptionDialogs.cpp, FileDialogs.cpp) --- */
int OpenObjectOptions(int kind);
INT_PTR CALLBACK BitmapOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MetafileOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BoxOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TextOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK VarTextOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DefaultPathDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CenterDialog(HWND dialog);
void ShortenPathToFit(HWND dialog, int control, const char* path);

enum FileDialogKind { FILE_DIALOG_OPEN = 0, FILE_DIALOG_BITMAP = 3, FILE_DIALOG_METAFILE = 4 };
/* Shows the dialog of the kind; on OK `path` (COVER_PATH_SIZE) holds the
   choice and `name` (when given) its file name. */
int ChooseFile(int kind, char* path, char* name);
int ChooseSaveFile(char* path, char* name);
UINT_PTR CALLBACK OpenNotesHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
UINT_PTR CALLBACK SaveNotesHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

/* --- clipboard (ClipboardExchange.cpp) --- */
void RegisterCoverSheetClipFormats(void);
int FirstAvailableClipFormat(void);
int CopyObjectToClipboard(int kind);
int PasteObjectFromClipboard(UINT format, int formatIndex);
void NudgeIntoView(RECT* pageRect);

/* --- replaceable modal pieces --- */
typedef void (*HelpHook)(HWND owner, const char* path, UINT command, ULONG_PTR data);
typedef BOOL (*ChooseFontHook)(CHOOSEFONTA* choose);
typedef BOOL (*FileDialogHook)(OPENFILENAMEA* ofn, BOOL save);
typedef INT_PTR (*DialogHook)(const char* name, DLGPROC proc);
extern HelpHook g_HelpHook;
extern ChooseFontHook g_ChooseFontHook;
extern FileDialogHook g_FileDialogHook;
