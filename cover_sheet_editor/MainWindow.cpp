/* Start-up, the main window and the commands of the menu and the bar. */
#include "EditorApp.h"
#include "CoverSheetFile.h"
#include "EditorServices.h"
#include "EditorText.h"
#include "PicturePaths.h"
#include "ctl3d32.h"
#include "dvutlu32.h"

#include <shellapi.h>
#include <string.h>

#include <string>

// Window handles and view state shared by the whole editor. StartEditor resets it, CreateMain
// fills in the main window while that is being created, and DestroyMain clears the window handles
// again.
EditorWindows g_App;

namespace {

// This name also finds the icon and the menu in the resources, so it cannot be changed here alone.
const char kMainClass[] = "pembrake";
const char kPageClass[] = "User";
const char kStatusClass[] = "STATUS";

// The handle windows share one window procedure and differ in class only to get the sizing cursor
// for their direction.
struct HandleClass {
    const char* name;
    LPCSTR cursor;
};
const HandleClass kHandleClasses[] = {
    {"moveNS", IDC_SIZENS}, {"moveWE", IDC_SIZEWE}, {"moveNWSE", IDC_SIZENWSE}, {"moveNESW", IDC_SIZENESW}};

bool Register(WNDCLASSA* wc)
{
    // An existing class counts as success, so a second start in the same process does not fail
    // here.
    return RegisterClassA(wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

/* Commands that first tell the bar that they run, so that it lets its button go. */
bool TellsBar(int command)
{
    // The ranges rest on the numeric order of the command ids, so a command inserted between them
    // joins in.
    return (command >= IDM_FILE_NEW && command <= IDM_FILE_SAVEAS) ||
           (command >= IDM_FILE_EXIT && command <= IDM_EDIT_DELETE) || command == IDM_HELP_CONTENTS;
}

void CheckItem(int item, BOOL checked)
{
    dvCheckMenuItem(GetMenu(g_App.mainWindow), item, checked ? MF_CHECKED : MF_UNCHECKED);
}

void CheckRadioItems(int first, int last, int chosen)
{
    // The ids from `first` to `last` must be consecutive. An id outside the range clears every
    // mark.
    for (int item = first; item <= last; ++item)
        CheckItem(item, item == chosen);
}

// The caller keeps the old cursor and must set it again on each way out.
void SetWaitCursor(HCURSOR* old) { *old = SetCursor(LoadCursorA(NULL, (LPCSTR)IDC_WAIT)); }

/* The plain box of a file error: the string, the file name, a question mark. */
void ShowFileError(const char* text, const char* name)
{
    std::string message = std::string(text) + name;
    // With id 0 the finished text travels as the suffix.
    EditorMessage(0, message.c_str(), MB_OK | MB_ICONQUESTION);
}

void RepaintPage()
{
    if (g_App.pageWindow)
        InvalidateRect(g_App.pageWindow, NULL, TRUE);
}

void FreeDocument()
{
    // The selection is an index into the objects just released, so it has to be cleared along with
    // them.
    FreeCoverSheetObjects(&g_CoverSheet);
    g_Editor.selected = FALSE;
    g_Editor.selectionIndex = 0;
}

// A high word and lParam of 0 ask for a file through the dialog. DroppedFiles and
// HandleCommandLine post lParam 1 instead, having put the path into g_Editor, and the dialog is
// skipped. Returns 1 only when the sheet was read.
int OpenCoverSheet(WPARAM wParam, LPARAM lParam)
{
    DeselectPageObject(0);
    if (!g_Editor.clean && !QuerySaveChanges())
        return 0;
    if (HIWORD(wParam) == 0 && lParam == 0) {
        char path[COVER_PATH_SIZE] = "", name[COVER_PATH_SIZE] = "";
        if (!ChooseFile(FILE_DIALOG_OPEN, path, name))
            return 0;
        lstrcpynA(g_Editor.filePath, path, COVER_PATH_SIZE);
        lstrcpynA(g_Editor.fileName, name, COVER_PATH_SIZE);
    }
    // The old sheet goes before the new one is read into the same record, so a failed read cannot
    // return to it. The failure branch starts a new document for that reason.
    FreeDocument();
    HCURSOR old;
    SetWaitCursor(&old);
    int result = 0;
    int ok = ReadCoverSheet(g_Editor.filePath, g_App.pageWindow, &g_CoverSheet, &g_Editor.header, &result);
    if (ok) {
        // After a successful read `result` holds flags that may occur together, such as a failed
        // picture in an older file. After a failure it is a single code, compared as a whole
        // below.
        if (result & CVR_PICTURE_FAILED)
            ShowFileError(EditorString(IDS_CANT_OPEN), LastFailedPicturePath());
        if (result & CVR_OLDER_FILE)
            MessageBoxById(g_App.mainWindow, IDS_OLDER_VERSION, NULL);
        g_Editor.olderFile = (result & CVR_OLDER_FILE) ? TRUE : FALSE;
        // The saved names follow only after a successful read; Save writes to these, not to the
        // names of an attempt.
        lstrcpynA(g_Editor.savedPath, g_Editor.filePath, COVER_PATH_SIZE);
        lstrcpynA(g_Editor.savedName, g_Editor.fileName, COVER_PATH_SIZE);
        g_Editor.hasName = TRUE;
        g_Editor.clean = TRUE;
        UpdateWindowTitle();
        CheckRadioItems(IDM_SIZE_LETTER, IDM_SIZE_A4, g_CoverSheet.pageMenuId);
        LayoutPage(g_App.mainWindow, 1);
    } else {
        /* A damaged sheet is told as one that cannot be read. */
        UINT id = result == CVR_OPEN_FAILED ? IDS_CANT_OPEN
                : result == CVR_BAD_VERSION ? IDS_BAD_VERSION : IDS_READ_ERROR;
        ShowFileError(EditorString(id), g_Editor.fileName);
        // Marked clean first, so that the posted New command does not ask about saving a sheet
        // that was never loaded.
        g_Editor.clean = TRUE;
        PostMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_NEW, 0);
    }
    SetCursor(old);
    return ok;
}

int SaveAs()
{
    char path[COVER_PATH_SIZE], name[COVER_PATH_SIZE] = "";
    // Case must be ignored because UpdateWindowTitle turns the stored name into lower case. An
    // untitled sheet suggests the file pattern instead of its placeholder name.
    if (CompareNoCase(g_Editor.fileName, EditorString(IDS_UNTITLED)) == 0)
        lstrcpynA(path, EditorString(IDS_CVR_PATTERN), COVER_PATH_SIZE);
    else
        lstrcpynA(path, g_Editor.fileName, COVER_PATH_SIZE);
    if (!ChooseSaveFile(path, name))
        return 0;
    // WriteCoverSheet takes no path, so the new names must stand in g_Editor before the call. The
    // old ones are kept to be put back if writing fails.
    char oldPath[COVER_PATH_SIZE], oldName[COVER_PATH_SIZE];
    lstrcpynA(oldPath, g_Editor.filePath, COVER_PATH_SIZE);
    lstrcpynA(oldName, g_Editor.fileName, COVER_PATH_SIZE);
    lstrcpynA(g_Editor.filePath, path, COVER_PATH_SIZE);
    lstrcpynA(g_Editor.fileName, name, COVER_PATH_SIZE);
    HCURSOR old;
    SetWaitCursor(&old);
    int ok = WriteCoverSheet();
    SetCursor(old);
    if (!ok) {
        lstrcpynA(g_Editor.filePath, oldPath, COVER_PATH_SIZE);
        lstrcpynA(g_Editor.fileName, oldName, COVER_PATH_SIZE);
        return 0;
    }
    g_Editor.hasName = TRUE;
    g_Editor.clean = TRUE;
    // From here on a plain Save goes to this file.
    lstrcpynA(g_Editor.savedPath, path, COVER_PATH_SIZE);
    lstrcpynA(g_Editor.savedName, name, COVER_PATH_SIZE);
    UpdateWindowTitle();
    NotifyCoverSheetSaved(name);
    return 1;
}

int Save()
{
    // A sheet without a file goes on to Save As. That command is only posted, so 0 is returned:
    // nothing has been saved yet.
    if (!g_Editor.savedPath[0]) {
        PostMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_SAVEAS, 0);
        return 0;
    }
    // A dropped file or a failed open may have changed the current names, so the target is taken
    // from the last file read or saved.
    lstrcpynA(g_Editor.filePath, g_Editor.savedPath, COVER_PATH_SIZE);
    lstrcpynA(g_Editor.fileName, g_Editor.savedName, COVER_PATH_SIZE);
    HCURSOR old;
    SetWaitCursor(&old);
    int ok = WriteCoverSheet();
    SetCursor(old);
    if (!ok)
        return 0;
    g_Editor.clean = TRUE;
    NotifyCoverSheetSaved(g_Editor.savedName);
    return 1;
}

// New runs in two steps, the second through the message queue. An answer of No marks the sheet
// clean, so the second step does not ask again unless something has changed in between.
void NewDocument()
{
    DeselectPageObject(0);
    if (!g_Editor.clean && !QuerySaveChanges())
        return;
    NewCoverSheet();
    UpdateWindowTitle();
    PostMessageA(g_App.mainWindow, WM_COMMAND, IDM_NEW_SECOND_STEP, 0);
}

void NewSecondStep()
{
    if (!g_Editor.clean && !QuerySaveChanges())
        return;
    FreeDocument();
    // The WM_SIZE handler sets the maximized flag from this parameter, so the present state is
    // passed along. The handler also lays out the page.
    PostMessageA(g_App.mainWindow, WM_SIZE, g_App.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, 0);
    RepaintPage();
}

// Nothing is loaded here: the path and the placement mode are only left for the placing that
// follows. Cancelling the dialog keeps the earlier mode and path.
void ChoosePicture(int kind)
{
    char path[COVER_PATH_SIZE] = "";
    if (!ChooseFile(kind == OBJECT_BITMAP ? FILE_DIALOG_BITMAP : FILE_DIALOG_METAFILE, path, NULL))
        return;
    CharLowerA(path);
    lstrcpynA(g_App.picturePath, path, COVER_PATH_SIZE);
    g_Editor.placementMode = kind;
}

void SetPageSize(int menuId)
{
    DeselectPageObject(0);
    CheckRadioItems(IDM_SIZE_LETTER, IDM_SIZE_A4, menuId);
    SetCoverSheetPageSize(&g_CoverSheet, menuId);
    LayoutPage(g_App.mainWindow, 1);
}

// Only a mode other than "fit window" is remembered. Going from full to fit window remembers full;
// going on from there to fit sides leaves full remembered.
void SetViewMode(int menuId)
{
    DeselectPageObject(0);
    CheckRadioItems(IDM_VIEWMODE_FULL, IDM_VIEWMODE_FIT_SIDES, menuId);
    /* The right button comes back to the mode it left. */
    if (g_App.viewMode != IDM_VIEWMODE_FIT_WINDOW)
        g_App.rememberedViewMode = g_App.viewMode;
    g_App.viewMode = menuId;
    LayoutPage(g_App.mainWindow, 1);
}

void CutObject()
{
    if (!g_Editor.selected)
        return;
    // The object is deleted only after it has reached the clipboard, so a failed copy loses
    // nothing. The key message is sent, not posted, so DeleteSelection has finished when the call
    // returns.
    if (CopyObjectToClipboard(g_Editor.selectionKind)) {
        SendMessageA(g_App.mainWindow, WM_KEYDOWN, VK_DELETE, 0);
        g_Editor.clean = FALSE;
    }
}

void PasteObject()
{
    // The index names an entry of g_App.clipFormats; a negative one means the clipboard holds
    // nothing usable.
    int index = FirstAvailableClipFormat();
    if (index < 0)
        return;
    HCURSOR old;
    SetWaitCursor(&old);
    if (PasteObjectFromClipboard(g_App.clipFormats[index], index))
        g_Editor.clean = FALSE;
    SetCursor(old);
}

void DeleteSelection()
{
    if (!g_Editor.selected)
        return;
    // Kind and rectangle are copied before the object goes, because `display` points into the
    // sheet and the area must still be repainted afterwards. A metafile's area gets a margin of 2.
    int kind = g_Editor.selectionKind;
    RECT* display = ObjectDisplayRect(&g_CoverSheet, kind, g_Editor.selectionIndex);
    if (!display)
        return;
    RECT old = *display;
    DeselectPageObject(0);
    g_Editor.selected = TRUE;   /* the core deletes the editor's selection */
    if (DeleteSelectedObject())
        InvalidateDisplayRect(old, kind == OBJECT_METAFILE ? 2 : 0);
    g_Editor.selected = FALSE;
}

// The result becomes the result of WM_COMMAND. QuerySaveChanges depends on this: it sends a save
// command and reads from the answer whether the file was written.
int Command(HWND window, WPARAM wParam, LPARAM lParam)
{
    int command = LOWORD(wParam);
    if (TellsBar(command))
        NdvSetButtonState(-1, NDV_COMMAND_RUNS, wParam, g_App.bar);
    switch (command) {
    case IDM_FILE_NEW:
        NewDocument();
        return 1;
    case IDM_NEW_SECOND_STEP:
        NewSecondStep();
        return 1;
    case IDM_FILE_OPEN:
        return OpenCoverSheet(wParam, lParam);
    case IDM_FILE_SAVE:
        return Save();
    case IDM_FILE_SAVEAS:
        return SaveAs();
    case IDM_FILE_DEFPATH:
        // The command works only when the program was started with "/~"; otherwise its menu entry
        // has been removed as well.
        if (g_App.defaultPathMode)
            DialogBoxParamA(g_App.instance, "DEFPATH", window, DefaultPathDlgProc, 0);
        return 1;
    case IDM_FILE_EXIT:
        PostMessageA(window, WM_CLOSE, 0, 0);
        return 1;
    case IDM_EDIT_CUT:
        CutObject();
        return 1;
    case IDM_EDIT_COPY:
        if (g_Editor.selected)
            return CopyObjectToClipboard(g_Editor.selectionKind);
        return 0;
    case IDM_EDIT_PASTE:
        PasteObject();
        return 1;
    case IDM_EDIT_DELETE:
        // Menu, bar and key all end in DeleteSelection, here by way of a posted key message.
        PostMessageA(window, WM_KEYDOWN, VK_DELETE, 0);
        return 1;
    case IDM_OBJ_METAFILE:
        ChoosePicture(OBJECT_METAFILE);
        return 1;
    case IDM_OBJ_BITMAP:
        ChoosePicture(OBJECT_BITMAP);
        return 1;
    case IDM_OBJ_BOX:
        g_Editor.placementMode = OBJECT_BOX;
        return 1;
    case IDM_OBJ_TEXT:
        g_Editor.placementMode = OBJECT_TEXT;
        return 1;
    case IDM_SIZE_LETTER:
    case IDM_SIZE_LEGAL:
    case IDM_SIZE_A4:
        SetPageSize(command);
        return 1;
    case IDM_VIEWMODE_FULL:
    case IDM_VIEWMODE_FIT_WINDOW:
    case IDM_VIEWMODE_FIT_SIDES:
        SetViewMode(command);
        return 1;
    case IDM_VIEW_BAR:
        ShowVimbleBar(!g_App.showBar);
        return 1;
    case IDM_VIEW_LARGE_BAR:
        g_App.largeBar = !g_App.largeBar;
        CheckItem(IDM_VIEW_LARGE_BAR, g_App.largeBar);
        NdvSetLargeButtons(g_App.bar, g_App.largeBar);
        if (g_App.showBar) {
            // A visible bar is destroyed and built anew after the button size changes. The posted
            // WM_SIZE then fits the page to the bar's new height.
            if (g_App.bar->barWindows[0])
                DestroyWindow(g_App.bar->barWindows[0]);
            NdvCreateBar(window, g_App.instance, IDR_BAR, 0, g_App.bar);
            g_App.bar->owner = window;
            PostMessageA(window, WM_SIZE, g_App.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, 0);
        }
        return 1;
    case IDM_HELP_CONTENTS:
        ShowHelp(HELP_CONTEXT, HELP_CONTEXT_CONTENTS);
        return 1;
    case IDM_HELP_SEARCH:
        ShowHelp(HELP_PARTIALKEY, (ULONG_PTR)"");
        return 1;
    case IDM_HELP_ABOUT:
        dvAboutDialog(window, g_App.instance);
        return 1;
    }
    // The type is the distance from the first command, so the third entry gives type 2. The ids
    // must keep the order of the types.
    if (command >= IDM_OBJ_VARTEXT_FIRST && command <= IDM_OBJ_VARTEXT_LAST) {
        g_Editor.placementMode = OBJECT_VARTEXT;
        g_Editor.placementVarTextType = command - IDM_OBJ_VARTEXT_FIRST;
        return 1;
    }
    return 0;
}

// The four arrow keys have consecutive codes: left, up, right, down.
bool IsArrow(WPARAM key) { return key >= VK_LEFT && key <= VK_DOWN; }

void KeyDown(HWND window, WPARAM key)
{
    switch (key) {
    case VK_RETURN:
        // Enter acts as a double click on the page, so both open the selected object the same way.
        if (g_Editor.selected)
            PostMessageA(g_App.pageWindow, WM_LBUTTONDBLCLK, 0, 0);
        break;
    case VK_ESCAPE:
        // Gives up the mouse capture as well as the pending placement.
        ReleaseCapture();
        g_Editor.placementMode = 0;
        break;
    case VK_DELETE:
        DeleteSelection();
        break;
    case VK_F1:
        ShowHelp(HELP_CONTEXT, HELP_CONTEXT_CONTENTS);
        break;
    default:
        if (IsArrow(key) && !g_Editor.placementMode && g_Editor.selected) {
            BOOL shift = GetKeyState(VK_SHIFT) < 0;
            // A held key repeats this message, but the edit begins only once and later repeats
            // just add steps. Shift is therefore passed on only at the start. KeyUp commits the
            // whole run.
            if (g_App.drag == DRAG_NONE)
                BeginKeyboardEdit(shift);
            KeyboardStep((int)key);
        }
        break;
    }
}

void KeyUp(HWND window, WPARAM key)
{
    // Letting go of any arrow ends the edit, even while another arrow is still held.
    if (IsArrow(key) && (g_App.drag == DRAG_KEY_MOVE || g_App.drag == DRAG_KEY_RESIZE))
        CommitKeyboardEdit(g_App.drag == DRAG_KEY_MOVE);
    else if (key == VK_F1)
        PostMessageA(window, WM_COMMAND, IDM_HELP_CONTENTS, 0);
}

/* Menu and bar states that follow the clipboard and the selection. */
void PollClipboard()
{
    HMENU menu = GetMenu(g_App.mainWindow);
    // Other programs can change the clipboard at any time, so the state is looked up on each timer
    // tick.
    BOOL canPaste = FirstAvailableClipFormat() >= 0;
    BOOL selected = g_Editor.selected;
    dvGrayMenuItem(menu, IDM_EDIT_PASTE, !canPaste);
    dvGrayMenuItem(menu, IDM_EDIT_CUT, !selected);
    dvGrayMenuItem(menu, IDM_EDIT_COPY, !selected);
    dvGrayMenuItem(menu, IDM_EDIT_DELETE, !selected);
    if (g_App.showBar) {
        const int commands[] = {IDM_EDIT_DELETE, IDM_EDIT_COPY, IDM_EDIT_CUT};
        for (int command : commands)
            NdvSetButtonState(-1, selected ? NDV_ENABLE : NDV_GREY, command, g_App.bar);
        NdvSetButtonState(-1, canPaste ? NDV_ENABLE : NDV_GREY, IDM_EDIT_PASTE, g_App.bar);
    }
}

// Runs just before a menu opens, so these marks need no upkeep when their values change. Save
// stays grey until the sheet has a name.
void InitMenuPopup()
{
    HMENU menu = GetMenu(g_App.mainWindow);
    CheckItem(IDM_VIEW_BAR, g_App.showBar);
    dvGrayMenuItem(menu, IDM_VIEW_LARGE_BAR, !g_App.showBar);
    dvGrayMenuItem(menu, IDM_FILE_SAVE, !g_Editor.hasName);
}

void DroppedFiles(HDROP drop)
{
    char path[COVER_PATH_SIZE];
    // Only the first of several dropped files is opened. A result of 0 means no name could be
    // read, and nothing is posted.
    if (DragQueryFileA(drop, 0, path, sizeof path)) {
        lstrcpynA(g_Editor.filePath, path, COVER_PATH_SIZE);
        lstrcpynA(g_Editor.fileName, GetFileNamePart(path), COVER_PATH_SIZE);
        PostMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_OPEN, 1);
    }
    // Releases the memory of the drop, so it has to run on both ways.
    DragFinish(drop);
}

/* What closing and the end of a Windows session share. */
void FinishEditing(HWND window)
{
    // This does not ask about changes, so the caller must have settled that first. Settings are
    // saved while the window still exists; DestroyWindow then leads to DestroyMain.
    FreeDocument();
    SaveEditorSettings();
    DestroyWindow(window);
}

void CreateMain(HWND window)
{
    g_Editor.hasName = FALSE;
    g_Editor.clean = TRUE;
    DragAcceptFiles(window, TRUE);
    // WM_CREATE arrives inside CreateWindowA, so the handle is in place before StartEditor gets it
    // back.
    g_App.mainWindow = window;
    InstallF1Hook();
    memset(g_Editor.header.notes, 0, sizeof g_Editor.header.notes);
    // The same text gives the same message number in every program of the session, which lets
    // another program announce a change of directory.
    g_App.dirChangeMessage = RegisterWindowMessageA(DV_RWMS_COVERSHEET_DIR_CHANGE_NAME);
    SetTimer(window, CLIPBOARD_POLL_TIMER, 500, NULL);
}

void DestroyMain(HWND window)
{
    // The timer stops before the bar record is freed, because PollClipboard uses that record.
    KillTimer(window, CLIPBOARD_POLL_TIMER);
    RemoveF1Hook();
    DragAcceptFiles(window, FALSE);
    NdvFreeBarRecord(g_App.bar);
    g_App.bar = NULL;
    Ctl3dUnregister(g_App.instance);
    // RunEditorLoop tests this handle before it translates accelerators, and messages may still
    // arrive before the quit message.
    g_App.mainWindow = NULL;
    g_App.pageWindow = NULL;
    g_PageWindow = NULL;
    PostQuitMessage(0);
}

// The argument is parsed again here, now with the real directory for bare names. A path that does
// not fit is ignored and the editor stays with its untitled sheet.
void HandleCommandLine(const char* argument)
{
    CommandLine line;
    if (!ParseCommandLine(argument, g_App.coverSheetDirectory, &line))
        return;
    switch (line.kind) {
    case CMDLINE_CALLER:
        g_App.caller = (HWND)(UINT_PTR)line.caller;
        break;
    case CMDLINE_FILE:
        lstrcpynA(g_Editor.filePath, line.path, COVER_PATH_SIZE);
        lstrcpynA(g_Editor.fileName, line.name, COVER_PATH_SIZE);
        // Posted, so the file is opened only once the message loop runs and the window is on the
        // screen.
        PostMessageA(g_App.mainWindow, WM_COMMAND, IDM_FILE_OPEN, 1);
        break;
    default:
        break;
    }
}

} // namespace

int MessageBoxById(HWND owner, UINT id, const char* suffix)
{
    return EditorMessage(id, suffix, MB_OK | MB_ICONEXCLAMATION);
}

// Returns 1 when the caller may go on and drop the sheet, 0 when it must stop. Cancel, a failed
// write and a cancelled Save As dialog all give 0.
int QuerySaveChanges(void)
{
    std::string text = std::string(EditorString(IDS_SAVE_CHANGES)) + g_Editor.fileName;
    int answer = EditorMessage(0, text.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
    // Sent, not posted, because the outcome is needed now. Save As is chosen here directly, since
    // Save without a file would only post it and report 0.
    if (answer == IDYES)
        return (int)SendMessageA(g_App.mainWindow, WM_COMMAND,
                                 g_Editor.savedPath[0] ? IDM_FILE_SAVE : IDM_FILE_SAVEAS, 0);
    if (answer == IDNO) {
        g_Editor.clean = TRUE;
        return 1;
    }
    return 0;
}

void UpdateWindowTitle(void)
{
    // This changes the stored name itself, not just the title, so later comparisons must ignore
    // case.
    CharLowerA(g_Editor.fileName);
    std::string title = std::string(EditorString(IDS_CAPTION)) + "- " + g_Editor.fileName;
    SetWindowTextA(g_App.mainWindow, title.c_str());
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateMain(window);
        return 0;
    case WM_COMMAND:
        return Command(window, wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A key press lets go of a bar button that is still held. The remainder keeps the index
        // inside the array of bar windows.
        if (g_App.bar && g_App.bar->engagedCommand != -1) {
            HWND bar = g_App.bar->barWindows[g_App.bar->engagedBar % NDV_MAX_BAR_WINDOWS];
            if (bar)
                SendMessageA(bar, NDV_RELEASE_BUTTON, 0, 0);
        }
        // WM_SYSKEYDOWN goes on to the default procedure, which needs it for Alt and the menu
        // keys.
        if (message == WM_KEYDOWN) {
            KeyDown(window, wParam);
            return 0;
        }
        break;
    case WM_KEYUP:
        KeyUp(window, wParam);
        return 0;
    case WM_TIMER:
        if (wParam == CLIPBOARD_POLL_TIMER)
            PollClipboard();
        return 0;
    case WM_INITMENUPOPUP:
        InitMenuPopup();
        return 0;
    case WM_SIZE:
        // A minimized window has no area to lay out, and skipping it keeps the maximized flag for
        // later.
        if (wParam != SIZE_MINIMIZED) {
            g_App.maximized = wParam == SIZE_MAXIMIZED;
            DeselectPageObject(0);
            // The page window does not exist yet while the main window is being created.
            if (g_App.pageWindow)
                LayoutPage(window, 1);
        }
        return 0;
    case WM_MOVE:
        DeselectPageObject(1);
        return 0;
    case WM_SYSCOLORCHANGE:
        NdvColorsChanged(g_App.bar);
        UpdateSysColors();
        Ctl3dColorChange();
        return 0;
    case WM_ACTIVATEAPP:
        RepaintPage();
        break;
    case WM_DROPFILES:
        DroppedFiles((HDROP)wParam);
        return 0;
    case WM_CLOSE:
        DeselectPageObject(0);
        if (!g_Editor.clean && !QuerySaveChanges())
            return 0;
        FinishEditing(window);
        return 0;
    // Only the question is settled here. Nothing is released, because another program may still
    // stop the shutdown.
    case WM_QUERYENDSESSION:
        DeselectPageObject(0);
        return g_Editor.clean || QuerySaveChanges();
    case WM_ENDSESSION:
        // wParam is 0 when the session goes on after all; the sheet must then stay open.
        if (wParam)
            FinishEditing(window);
        return 0;
    case WM_DESTROY:
        DestroyMain(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returns 0 at the first class that cannot be registered, which ends the start.
int RegisterEditorClasses(HINSTANCE instance)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, kMainClass);
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = kMainClass;
    wc.lpszClassName = kMainClass;
    if (!Register(&wc))
        return 0;

    // Each class starts from an empty record so that no menu, icon or style is carried over from
    // the one before.
    wc = WNDCLASSA();
    // CS_OWNDC gives the page a device context of its own, which lets StartEditor fetch it once
    // and keep it. Without CS_DBLCLKS no double clicks would reach the page.
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.lpfnWndProc = PageWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = kPageClass;
    if (!Register(&wc))
        return 0;

    wc = WNDCLASSA();
    // A change of width repaints the whole bar. No background brush is set, so nothing is erased
    // by the system.
    wc.style = CS_HREDRAW;
    wc.lpfnWndProc = StatusWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.lpszClassName = kStatusClass;
    if (!Register(&wc))
        return 0;

    for (const HandleClass& handle : kHandleClasses) {
        wc = WNDCLASSA();
        wc.lpfnWndProc = HandleWndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(NULL, handle.cursor);
        wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = handle.name;
        if (!Register(&wc))
            return 0;
    }
    return 1;
}

// Classes, bar record and editor state come before the windows, since messages arrive as soon as
// these exist. The page window follows the main one as its child, and the command line comes last,
// when all is ready to show a sheet. Returns 0 when a needed part cannot be made.
int StartEditor(HINSTANCE instance, const char* commandLine, int show)
{
    g_App = EditorWindows();
    g_App.instance = instance;
    g_App.viewMode = IDM_VIEWMODE_FIT_WINDOW;
    g_App.rememberedViewMode = IDM_VIEWMODE_FULL;
    if (!RegisterEditorClasses(instance))
        return 0;

    char face[FACE_NAME_SIZE];
    ChooseDefaultFace(face, sizeof face);
    if (!NdvCreateBarRecord(&g_App.bar, 0))
        return 0;
    g_App.bar->started = 1;
    g_App.largeBar = GetPrivateProfileIntA("Cover Sheet Editor", "Large Icons", 0, g_SettingsFile) != 0;
    NdvSetLargeButtons(g_App.bar, g_App.largeBar);
    InitCoverSheetEditor(IDM_SIZE_LETTER);

    HWND main = CreateWindowA("pembrake", "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, instance, NULL);
    if (!main)
        return 0;
    HWND page = CreateWindowA("User", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS |
                              WS_HSCROLL | WS_VSCROLL, 0, 0, 10, 10, main, (HMENU)ID_PAGE_WINDOW,
                              instance, NULL);
    if (!page) {
        // Takes the route through DestroyMain, which frees the bar record and removes the timer
        // and the F1 hook.
        DestroyWindow(main);
        return 0;
    }
    g_App.pageWindow = page;
    // The core repaints through this second handle and knows nothing of g_App.
    g_PageWindow = page;
    DragAcceptFiles(page, TRUE);

    RECT start;
    ReadStartSize(&start);
    // The right and bottom members carry width and height here, which is what MoveWindow expects.
    MoveWindow(main, start.left, start.top, start.right, start.bottom, FALSE);

    g_App.pageDC = GetDC(page);
    CreateStatusFont();
    Ctl3dRegister(instance);
    Ctl3dAutoSubclass(instance);
    RegisterCoverSheetClipFormats();
    g_App.accelerators = LoadAcceleratorsA(instance, "AccelTable");
    lstrcpynA(g_Editor.fileName, EditorString(IDS_UNTITLED), COVER_PATH_SIZE);
    UpdateWindowTitle();

    CommandLine line;
    // Only the kind matters in this first pass, so an empty directory will do and the result can
    // be ignored.
    ParseCommandLine(commandLine, "", &line);
    g_App.defaultPathMode = line.kind == CMDLINE_DEFAULT_PATH;
    if (!g_App.defaultPathMode) {
        HMENU file = GetSubMenu(GetMenu(main), 0);
        // The higher position goes first; removing 4 would move the other entry down from 5.
        RemoveMenu(file, 5, MF_BYPOSITION);
        RemoveMenu(file, 4, MF_BYPOSITION);
    }
    ReadEditorSettings();
    UpdateSysColors();
    LayoutPage(main, 1);

    ShowWindow(main, g_App.maximized ? SW_SHOWMAXIMIZED : show);
    UpdateWindow(main);
    SetFocus(main);
    HandleCommandLine(commandLine);
    return 1;
}

int RunEditorLoop(void)
{
    MSG msg;
    // The loop ends on the quit message (0) and also on an error (-1).
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (g_App.mainWindow && TranslateAcceleratorA(g_App.mainWindow, g_App.accelerators, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
