// The utility library called as its callers do: through the import library
// (by ordinal, as the cover sheet editor links it) and by GetProcAddress
// (by name, as the viewer looks it up at each use).
#include "dvutlu32.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string TempPath(const std::string& name)
{
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + "dvutlu32_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The folder the library was loaded from: the program folder of the test.
std::string LibraryFolder()
{
    char path[MAX_PATH];
    GetModuleFileNameA(GetModuleHandleA("DVUTLU32.dll"), path, sizeof path);
    std::string folder(path);
    return folder.substr(0, folder.rfind('\\'));
}

// Points the library at a scratch DV4.INI with the given "Paths" section.
class ScratchSettings {
public:
    explicit ScratchSettings(const std::string& paths)
    {
        if (!paths.empty())
            WriteBytes(file_, "[Paths]\r\n" + paths);
        SetEnvironmentVariableA(DV_SETTINGS_VARIABLE, file_.c_str());
    }
    ~ScratchSettings()
    {
        SetEnvironmentVariableA(DV_SETTINGS_VARIABLE, NULL);
        DeleteFileA(file_.c_str());
    }

private:
    std::string file_ = TempPath("dv4.ini");
};

typedef int(WINAPI* FolderEntry)(LPSTR, int);

struct FolderCall {
    FolderEntry entry;
    const char* what;
};

std::string Folder(FolderEntry entry, int size = MAX_PATH, int* length = NULL)
{
    char buffer[1024];
    memset(buffer, 'x', sizeof buffer);
    int n = entry(buffer, size);
    if (length != NULL)
        *length = n;
    return std::string(buffer, strnlen(buffer, sizeof buffer));
}

struct FolderCase {
    const char* what;
    std::string paths;      // the "Paths" section's lines
    std::string task;       // expected DVGetTaskPath and ordinal 100
    std::string local;      // expected DVGetLocalTaskPath
};

TEST(Dvutlu32, FoldersComeFromTheSettingsWithTheProgramFolderAsDefault)
{
    const std::string own = LibraryFolder();
    const std::string fits(259, 'f');       // 259 characters and the NUL fill 260 bytes
    const std::string tooLong(260, 'g');
    const FolderCase cases[] = {
        {"no settings file", "", own, own},
        {"both keys", "TaskPath=D:\\Dorvane\\Programs\r\nLocalTaskPath=D:\\Dorvane\\Local\\\r\n",
         "D:\\Dorvane\\Programs", "D:\\Dorvane\\Local\\"},
        {"empty keys", "TaskPath=\r\nLocalTaskPath=\r\nInBox=C:\\in\r\n", own, own},
        {"longest that fits", "TaskPath=" + fits + "\r\n", fits, own},
        {"one byte too long", "LocalTaskPath=" + tooLong + "\r\n", own, ""},
        {"longer than any path", "TaskPath=" + std::string(2000, 'h') + "\r\n", "", own},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchSettings settings(c.paths);
        int length = -1;
        EXPECT_EQ(c.task, Folder(DVGetTaskPath, MAX_PATH, &length));
        EXPECT_EQ((int)c.task.size(), length);
        EXPECT_EQ(c.task, Folder(dvGetHelpPath));
        EXPECT_EQ(c.local, Folder(DVGetLocalTaskPath, MAX_PATH, &length));
        EXPECT_EQ((int)c.local.size(), length);
    }
}

TEST(Dvutlu32, AFolderLongerThanTheBufferIsRefusedNotCut)
{
    ScratchSettings settings("TaskPath=C:\\dv4\r\n");
    int length = -1;
    EXPECT_EQ("", Folder(DVGetTaskPath, 6, &length));    // "C:\dv4" needs 7 bytes
    EXPECT_EQ(0, length);
    EXPECT_EQ("C:\\dv4", Folder(DVGetTaskPath, 7, &length));
    EXPECT_EQ(6, length);

    char untouched[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(0, DVGetTaskPath(untouched, 0));
    EXPECT_EQ('x', untouched[0]);
    EXPECT_EQ(0, DVGetLocalTaskPath(NULL, MAX_PATH));
}

// Where a call through the import library lands: the linker's stub is an
// indirect jump through the import address table.
void* ImportedAddress(void* linked)
{
    const BYTE* stub = (const BYTE*)linked;
    if (stub[0] != 0xFF || stub[1] != 0x25)
        return linked;
    void** slot;
    memcpy(&slot, stub + 2, sizeof slot);
    return *slot;
}

// The viewer loads the library by name at each use and looks the entries
// up by name; the editor's ordinals lead to the same code.
TEST(Dvutlu32, EntriesByNameAndByOrdinal)
{
    HMODULE library = LoadLibraryA("DVUTLU32.DLL");
    ASSERT_TRUE(library != NULL);
    struct Entry {
        const char* name;
        int ordinal;
        void* linked;
    };
    const Entry entries[] = {
        {"DVGetTaskPath", 0, (void*)DVGetTaskPath},
        {"DVGetLocalTaskPath", 0, (void*)DVGetLocalTaskPath},
        {"dvAboutDialog", 200, (void*)dvAboutDialog},
        {NULL, 100, (void*)dvGetHelpPath},
        {NULL, 108, (void*)dvGetCoverSheetNotes},
        {NULL, 255, (void*)dvGrayMenuItem},
        {NULL, 256, (void*)dvCheckMenuItem},
    };
    for (const Entry& e : entries) {
        if (e.name != NULL) {
            EXPECT_EQ(ImportedAddress(e.linked), (void*)GetProcAddress(library, e.name)) << e.name;
        }
        if (e.ordinal != 0) {
            EXPECT_EQ(ImportedAddress(e.linked), (void*)GetProcAddress(library, MAKEINTRESOURCEA(e.ordinal)))
                << e.ordinal;
        }
    }
    // The editor's entries have no names.
    for (const char* hidden : {"dvGetHelpPath", "dvGetCoverSheetNotes", "dvGrayMenuItem", "dvCheckMenuItem"})
        EXPECT_TRUE(GetProcAddress(library, hidden) == NULL) << hidden;

    ScratchSettings settings("TaskPath=E:\\pkg\r\n");
    FolderEntry byName = (FolderEntry)(void*)GetProcAddress(library, "DVGetTaskPath");
    ASSERT_TRUE(byName != NULL);
    EXPECT_EQ("E:\\pkg", Folder(byName));
    FreeLibrary(library);
}

// A cover sheet header, field by field: notes (50 bytes), signature (14),
// flag (2).
std::string CoverSheetHeader(const std::string& notes, const std::string& signature)
{
    std::string header = notes;
    header.resize(50, '\0');
    header += signature;
    header += std::string(2, '\0');
    return header;
}

const std::string kCurrent("DV401970212v \0", 14);
const std::string kOlder("DV200970212V \0", 14);

struct NotesCase {
    const char* what;
    std::string file;
    int result;
    std::string notes;
};

TEST(Dvutlu32, CoverSheetNotesAsTheOpenDialogShowsThem)
{
    const std::string counts(20, '\0');
    const NotesCase cases[] = {
        {"current", CoverSheetHeader(";Quarterly figures", kCurrent) + counts, 1, "Quarterly figures"},
        {"older", CoverSheetHeader(";Old sheet", kOlder), 1, "Old sheet"},
        {"up to the line break", CoverSheetHeader(";First\r\nSecond", kCurrent), 1, "First"},
        {"no semicolon", CoverSheetHeader("Plain", kCurrent), 1, "Plain"},
        {"none", CoverSheetHeader(";", kCurrent), 1, ""},
        {"unterminated", std::string(50, 'n') + kCurrent + std::string(2, '\0'), 1, std::string(49, 'n')},
        {"another kind of file", CoverSheetHeader(";x", std::string("BM") + std::string(12, '\0')), 0, ""},
        {"shorter than a header", CoverSheetHeader(";cut", kCurrent).substr(0, 60), 0, ""},
    };
    const std::string path = TempPath("notes.cvr");
    for (const NotesCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, c.file);
        char notes[DV_NOTES_BYTES + 8];
        memset(notes, 'x', sizeof notes);
        EXPECT_EQ(c.result, dvGetCoverSheetNotes(path.c_str(), notes));
        EXPECT_EQ(c.notes, std::string(notes));
        EXPECT_EQ('x', notes[DV_NOTES_BYTES]);   // nothing beyond the 50 bytes
    }
    DeleteFileA(path.c_str());
    char notes[DV_NOTES_BYTES] = "stale";
    EXPECT_EQ(0, dvGetCoverSheetNotes(TempPath("missing.cvr").c_str(), notes));
    EXPECT_STREQ("", notes);
}

TEST(Dvutlu32, MenuItemsGreyedAndChecked)
{
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(menu != NULL);
    AppendMenuA(menu, MF_STRING, 207, "Cu&t");
    AppendMenuA(menu, MF_STRING, 205, "&Vimble Bar");

    EXPECT_EQ((UINT)MF_ENABLED, dvGrayMenuItem(menu, 207, TRUE));
    EXPECT_EQ((UINT)MF_GRAYED, GetMenuState(menu, 207, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ((UINT)MF_GRAYED, dvGrayMenuItem(menu, 207, FALSE));
    EXPECT_EQ(0u, GetMenuState(menu, 207, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));

    EXPECT_EQ((UINT)MF_UNCHECKED, dvCheckMenuItem(menu, 205, MF_CHECKED));
    EXPECT_EQ((UINT)MF_CHECKED, GetMenuState(menu, 205, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ((UINT)MF_CHECKED, dvCheckMenuItem(menu, 205, 0));
    EXPECT_EQ(0u, GetMenuState(menu, 205, MF_BYCOMMAND) & MF_CHECKED);
    // Only the item named by command: the other stays as it was.
    EXPECT_EQ(0u, GetMenuState(menu, 207, MF_BYCOMMAND) & MF_CHECKED);

    EXPECT_EQ((UINT)-1, dvGrayMenuItem(menu, 999, TRUE));
    EXPECT_EQ((UINT)-1, dvCheckMenuItem(menu, 999, MF_CHECKED));
    DestroyMenu(menu);
}

TEST(Dvutlu32, SilentAboutBoxIsLoggedWithItsOwner)
{
    const std::string log = TempPath("about.log");
    DeleteFileA(log.c_str());
    ASSERT_TRUE(SetEnvironmentVariableA(DV_ABOUT_LOG_VARIABLE, log.c_str()));
    HWND owner = (HWND)(ULONG_PTR)0x1234;
    EXPECT_EQ(1, dvAboutDialog(owner, GetModuleHandleA(NULL)));
    EXPECT_EQ("about 1234\n", ReadText(log));
    SetEnvironmentVariableA(DV_ABOUT_LOG_VARIABLE, NULL);
    DeleteFileA(log.c_str());
}

struct BoxWatch {
    HWND owner;
    HWND box = NULL;
    bool ownerWasDisabled = false;
    bool closedByClick = false;
};

BOOL CALLBACK FindOwnedBox(HWND window, LPARAM param)
{
    BoxWatch* watch = (BoxWatch*)param;
    if (GetWindow(window, GW_OWNER) == watch->owner && IsWindowVisible(window)) {
        watch->box = window;
        return FALSE;
    }
    return TRUE;
}

// A left click at a point of the screen, the pointer moved there first.
void ClickAt(POINT at)
{
    INPUT input[3] = {};
    for (INPUT& i : input)
        i.type = INPUT_MOUSE;
    input[0].mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input[0].mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input[0], sizeof input[0]);
    Sleep(50);
    SendInput(2, &input[1], sizeof input[0]);
}

bool GoneWithin(HWND window, int milliseconds)
{
    for (int waited = 0; waited < milliseconds && IsWindow(window); waited += 25)
        Sleep(25);
    return !IsWindow(window);
}

// Waits for the box to be shown, then clicks its OK button with the mouse
// until it goes; a box that takes no click is closed by command so that
// the test fails rather than waits.
DWORD WINAPI ClickOk(LPVOID param)
{
    BoxWatch* watch = (BoxWatch*)param;
    for (int i = 0; i < 200 && watch->box == NULL; ++i) {
        Sleep(25);
        EnumWindows(FindOwnedBox, (LPARAM)watch);
    }
    if (watch->box == NULL)
        return 1;
    watch->ownerWasDisabled = !IsWindowEnabled(watch->owner);
    HWND ok = GetDlgItem(watch->box, IDOK);
    RECT rect;
    if (ok != NULL && GetWindowRect(ok, &rect)) {
        POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        for (int tries = 0; tries < 10 && !watch->closedByClick; ++tries) {
            ClickAt(centre);
            watch->closedByClick = GoneWithin(watch->box, 1000);
        }
    }
    if (!watch->closedByClick)
        PostMessageA(watch->box, WM_COMMAND, IDOK, 0);
    return 0;
}

// Without the variable the box is real: modal to its owner, and closed by
// a click on OK.
TEST(Dvutlu32, AboutBoxIsModalToItsOwnerAndClosedByAClick)
{
    SetEnvironmentVariableA(DV_ABOUT_LOG_VARIABLE, NULL);
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                 NULL, NULL, NULL, NULL);
    ASSERT_TRUE(owner != NULL);
    BoxWatch watch;
    watch.owner = owner;
    HANDLE clicker = CreateThread(NULL, 0, ClickOk, &watch, 0, NULL);
    ASSERT_TRUE(clicker != NULL);
    EXPECT_EQ(1, dvAboutDialog(owner, GetModuleHandleA(NULL)));
    WaitForSingleObject(clicker, 10000);
    CloseHandle(clicker);
    EXPECT_TRUE(watch.box != NULL);
    EXPECT_TRUE(watch.closedByClick);
    EXPECT_TRUE(watch.ownerWasDisabled);
    EXPECT_FALSE(IsWindow(watch.box));
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

}  // namespace
