/* The editor's settings in DV4.ini, the Vimble Bar switches, help, the F1
   key in dialogs and menus, the system colours and the messages other
   programs get after a save. */
#include "EditorApp.h"
#include "EditorServices.h"
#include "EditorText.h"
#include "dvutlu32.h"

#include <stdio.h>
#include <string.h>

// While this is NULL, ShowHelp calls WinHelp itself.
HelpHook g_HelpHook = NULL;

namespace {

const char kSection[] = "Cover Sheet Editor";

int ReadInt(const char* key, int fallback)
{
    return (int)GetPrivateProfileIntA(kSection, key, fallback, g_SettingsFile);
}

void WriteInt(const char* key, int value)
{
    // The longest value, -2147483648, needs 12 characters with its ending zero.
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileStringA(kSection, key, text, g_SettingsFile);
}

void ReadFolder(const char* section, const char* key, char* out)
{
    GetPrivateProfileStringA(section, key, "", out, COVER_PATH_SIZE, g_SettingsFile);
    size_t length = strlen(out);
    if (length > 0 && out[length - 1] == '\\')
        out[length - 1] = '\0';
}

/* Face, size, character set and style of a template from keys "<prefix> ...". */
template <typename Object>
void ReadFont(const char* prefix, Object* object, const char* defaultFace)
{
    // Prefix and field name make the key, such as "VarText Pointsize". WriteFont builds the same
    // names, so a change to one must be made in both.
    char key[64];
    snprintf(key, sizeof key, "%s Facename", prefix);
    GetPrivateProfileStringA(kSection, key, defaultFace, object->faceName, FACE_NAME_SIZE, g_SettingsFile);
    snprintf(key, sizeof key, "%s Pointsize", prefix);
    object->pointSize = (short)ReadInt(key, 10);
    snprintf(key, sizeof key, "%s Charset", prefix);
    object->charSet = (BYTE)ReadInt(key, 0);
    snprintf(key, sizeof key, "%s Style", prefix);
    int weight;
    // One number holds the weight and the three style flags; a missing key means weight 400, the
    // normal one. WriteFont packs them again with PackFontStyle.
    UnpackFontStyle(ReadInt(key, 400), &weight, &object->italic, &object->underline, &object->strikeout);
    object->weight = weight;
}

template <typename Object>
void WriteFont(const char* prefix, const Object* object)
{
    char key[64];
    snprintf(key, sizeof key, "%s Facename", prefix);
    WritePrivateProfileStringA(kSection, key, object->faceName, g_SettingsFile);
    snprintf(key, sizeof key, "%s Pointsize", prefix);
    WriteInt(key, object->pointSize);
    snprintf(key, sizeof key, "%s Charset", prefix);
    WriteInt(key, object->charSet);
    snprintf(key, sizeof key, "%s Style", prefix);
    WriteInt(key, PackFontStyle((int)object->weight, object->italic, object->underline, object->strikeout));
}

void CheckItem(int item, BOOL checked)
{
    dvCheckMenuItem(GetMenu(g_App.mainWindow), item, checked ? MF_CHECKED : MF_UNCHECKED);
}

// The handles are cleared so that a second call does nothing. The status window's class may still
// use faceBrush as its background, so callers switch that class to a stock brush first.
void DeleteColourObjects()
{
    if (g_App.faceBrush)
        DeleteObject(g_App.faceBrush);
    if (g_App.shadowPen)
        DeleteObject(g_App.shadowPen);
    if (g_App.highlightPen)
        DeleteObject(g_App.highlightPen);
    g_App.faceBrush = NULL;
    g_App.shadowPen = g_App.highlightPen = NULL;
}

// NULL while there is no bar record. ShowVimbleBar makes no such check and needs g_App.bar to be
// set.
HWND StatusWindow() { return g_App.bar ? g_App.bar->statusWindow : NULL; }

} // namespace

void ChooseDefaultFace(char* face, size_t size)
{
    DWORD version = GetVersion();
    // The low byte of the version word is the major number and the high byte the minor one;
    // together they choose which face name is looked up.
    lstrcpynA(face, EditorString(DefaultFaceStringId(LOBYTE(LOWORD(version)), HIBYTE(LOWORD(version)))),
              (int)size);
}

void ReadStartSize(RECT* out)
{
    char value[128];
    GetPrivateProfileStringA(kSection, "Start Size", "", value, sizeof value, g_SettingsFile);
    StartSize size = ParseStartSize(value, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    SetRect(out, size.left, size.top, size.width, size.height);   /* left, top, width, height */
}

void ReadEditorSettings(void)
{
    // Has to be read first, since without the default path mode the objects folder is a copy of
    // it.
    ReadFolder("paths", "CoverSheet", g_App.coverSheetDirectory);
    if (g_App.defaultPathMode)
        ReadFolder(kSection, "Objects Default Path", g_App.objectsDefaultPath);
    else
        lstrcpynA(g_App.objectsDefaultPath, g_App.coverSheetDirectory, COVER_PATH_SIZE);
    g_App.viewMode = ViewCodeToMenuId(ReadInt("View Mode", VIEW_CODE_FIT_WINDOW));
    SetCoverSheetPageSize(&g_CoverSheet, PageCodeToMenuId(ReadInt("Size Mode", PAGE_CODE_LETTER)));
    // Comes after view mode and page size are set, because ShowVimbleBar ends by laying out the
    // page.
    if (ReadInt("Show Action", 1))
        ShowVimbleBar(TRUE);
    CheckItem(IDM_VIEW_LARGE_BAR, g_App.largeBar);
    g_App.maximized = ReadInt("Maximized", 0) != 0;
    char face[FACE_NAME_SIZE];
    ChooseDefaultFace(face, sizeof face);
    // The chosen face is only the fallback for a settings file that names none.
    ReadFont("Text", &TextTemplate, face);
    ReadFont("VarText", &VarTextTemplate, face);
    // Relies on the view mode ids being consecutive; just the current one gets the check mark. The
    // page sizes below work the same way.
    for (int item = IDM_VIEWMODE_FULL; item <= IDM_VIEWMODE_FIT_SIDES; ++item)
        CheckItem(item, item == g_App.viewMode);
    for (int item = IDM_SIZE_LETTER; item <= IDM_SIZE_A4; ++item)
        CheckItem(item, item == g_CoverSheet.pageMenuId);
}

// Besides writing the settings this releases the page context and the drawing objects, so it
// belongs at the end of the program's run.
void SaveEditorSettings(void)
{
    DeselectPageObject(1);
    // A minimized window has no useful rectangle, so the size stored earlier is kept. A window
    // from 10,20 to 650,500 is stored as "10 20 640 480".
    if (!IsIconic(g_App.mainWindow)) {
        RECT r;
        GetWindowRect(g_App.mainWindow, &r);
        char value[64];
        snprintf(value, sizeof value, "%d %d %d %d", (int)r.left, (int)r.top, (int)(r.right - r.left),
                 (int)(r.bottom - r.top));
        WritePrivateProfileStringA(kSection, "Start Size", value, g_SettingsFile);
    }
    WriteInt("Large Icons", g_App.largeBar ? 1 : 0);
    WriteInt("Show Action", g_App.showBar ? 1 : 0);
    // Menu ids are turned into codes for the file, and ReadEditorSettings turns them back.
    WriteInt("View Mode", MenuIdToViewCode(g_App.viewMode));
    WriteInt("Size Mode", MenuIdToPageCode(g_CoverSheet.pageMenuId));
    WriteInt("Maximized", g_App.maximized ? 1 : 0);
    WriteFont("Text", &TextTemplate);
    WriteFont("VarText", &VarTextTemplate);

    if (g_App.pageDC) {
        // GDI does not delete an object that is still selected, so stock ones take the place of
        // the brush and font before the deletions below.
        SelectObject(g_App.pageDC, GetStockObject(BLACK_BRUSH));
        SelectObject(g_App.pageDC, GetStockObject(SYSTEM_FONT));
    }
    // Takes the face brush out of the window class before DeleteColourObjects destroys it.
    if (HWND status = StatusWindow())
        SetClassLongPtrA(status, GCLP_HBRBACKGROUND, (LONG_PTR)GetStockObject(WHITE_BRUSH));
    DeleteColourObjects();
    if (g_App.pageDC)
        ReleaseDC(g_App.pageWindow, g_App.pageDC);
    g_App.pageDC = NULL;
    if (g_App.statusFont)
        DeleteObject(g_App.statusFont);
    g_App.statusFont = NULL;
}

void ShowVimbleBar(BOOL show)
{
    if (!show) {
        if (g_App.bar->barWindows[0])
            DestroyWindow(g_App.bar->barWindows[0]);
        g_App.bar->barWindows[0] = NULL;
        CheckItem(IDM_VIEW_BAR, FALSE);
        g_App.showBar = FALSE;
    } else {
        CheckItem(IDM_VIEW_BAR, TRUE);
        // showBar records whether the bar was really created, and this is the value saved as "Show
        // Action".
        g_App.showBar = NdvCreateBar(g_App.mainWindow, g_App.instance, IDR_BAR, 0, g_App.bar) != 0;
        g_App.bar->owner = g_App.mainWindow;
    }
    // Showing or hiding the bar changes the room for the page, so the selection is dropped and the
    // page laid out anew in both cases.
    DeselectPageObject(0);
    LayoutPage(g_App.mainWindow, 1);
}

void ShowHelp(UINT command, ULONG_PTR data)
{
    // Starts out empty so that it is a valid string even if no help folder gets written to it.
    char folder[COVER_PATH_SIZE] = "";
    dvGetHelpPath(folder, sizeof folder);
    char path[COVER_PATH_SIZE];
    JoinPath(folder, EditorString(IDS_HELP_FILE), path, sizeof path);
    if (g_HelpHook)
        g_HelpHook(g_App.mainWindow, path, command, data);
    else
        WinHelpA(g_App.mainWindow, path, command, data);
}

LRESULT CALLBACK F1HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    MSG* msg = (MSG*)lParam;
    // In a dialog the message usually belongs to the control with the focus, so the help command
    // goes to its parent; in a menu it goes to the message's own window. The original window
    // travels in lParam, and returning 1 swallows the key.
    if ((code == MSGF_DIALOGBOX || code == MSGF_MENU) && msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
        HWND parent = GetParent(msg->hwnd);
        HWND target = code == MSGF_DIALOGBOX && parent ? parent : msg->hwnd;
        PostMessageA(target, WM_COMMAND, IDC_HELP_BUTTON, (LPARAM)msg->hwnd);
        return 1;
    }
    return CallNextHookEx(g_App.f1Hook, code, wParam, lParam);
}

void InstallF1Hook(void)
{
    // No module handle is needed because the hook covers only this thread and its procedure lies
    // in this program.
    g_App.f1Hook = SetWindowsHookExA(WH_MSGFILTER, F1HookProc, NULL, GetCurrentThreadId());
}

void RemoveF1Hook(void)
{
    if (g_App.f1Hook)
        UnhookWindowsHookEx(g_App.f1Hook);
    g_App.f1Hook = NULL;
}

void UpdateSysColors(void)
{
    HWND status = StatusWindow();
    // The order matters: the class lets go of the old brush, the old objects are deleted, new ones
    // are made, and only then does the class get the new brush. The final invalidation repaints in
    // the new colours.
    if (status)
        SetClassLongPtrA(status, GCLP_HBRBACKGROUND, (LONG_PTR)GetStockObject(WHITE_BRUSH));
    DeleteColourObjects();
    g_App.faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    g_App.shadowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    g_App.highlightPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    if (status)
        SetClassLongPtrA(status, GCLP_HBRBACKGROUND, (LONG_PTR)g_App.faceBrush);
    InvalidateRect(g_App.mainWindow, NULL, TRUE);
}

void NotifyCoverSheetSaved(const char* savedName)
{
    // Only the part behind the last backslash is passed on: C:\COVERS\FAX.CVR becomes FAX.CVR.
    const char* name = strrchr(savedName, '\\');
    name = name ? name + 1 : savedName;
    /* An atom holds at most 255 characters: a longer name is refused as a
       whole rather than handed over cut. */
    if (g_App.caller && strlen(name) <= 255) {
        ATOM atom = GlobalAddAtomA(name);
        if (atom) {
            // Sent, not posted: the call waits until the caller has handled it, so the atom still
            // exists while its name is being read.
            SendMessageA(g_App.caller, WM_COVERSHEET_SAVED, 0, atom);
            GlobalDeleteAtom(atom);
        }
    }
    // Goes out whether or not there is a caller, and is posted so that the save does not wait for
    // other programs.
    PostMessageA(HWND_BROADCAST, g_App.dirChangeMessage, 0, 0);
}
