/*
 * Runs the editor on the test's own thread and stands in for the user. SetUp redirects the
 * settings file and installs hooks that answer message boxes, help, file and font dialogs from the
 * fixture's members; Start then opens the window, and TearDown undoes it all. Input helpers inject
 * real mouse and key events and pump messages after them, since nothing else dispatches messages
 * between test steps. Settings, files and dialog scripts must be in place before the action that
 * uses them.
 */
#include "EditorAppFixture.h"
#include "CoverSheetFile.h"

#include <stdio.h>
#include <string.h>

namespace {

EditorAppTest* current = nullptr;
// The hooks are plain functions without a context argument, so they reach the running fixture
// through these pointers. SetUp points them at its members, and TearDown removes the hooks before
// the fixture goes away.
std::vector<ShownMessage>* messageLog = nullptr;
std::vector<int>* messageAnswers = nullptr;

int RecordMessage(const char* text, const char* caption, UINT flags)
{
    // The strings are copied, so the record does not depend on the editor's buffers. Answers are
    // then taken from the front: with answers = {IDCANCEL} the first box is cancelled and the next
    // gets IDOK.
    messageLog->push_back({text, caption, flags});
    if (messageAnswers->empty())
        return IDOK;
    int answer = messageAnswers->front();
    messageAnswers->erase(messageAnswers->begin());
    return answer;
}

std::vector<RecordedHelp>* helpLog = nullptr;
void RecordHelp(HWND, const char* path, UINT command, ULONG_PTR data)
{
    // The data is a plain number for HELP_CONTEXT. For other commands it can be a pointer that is
    // no use after the call, so 0 is stored.
    helpLog->push_back({path, command, command == HELP_CONTEXT ? data : 0});
}

std::vector<std::string>* fileAnswers = nullptr;
BOOL AnswerFileDialog(OPENFILENAMEA* ofn, BOOL save)
{
    // Open and save dialogs draw on the same queue, in the order in which they appear. An empty
    // queue acts like a user who cancels.
    if (fileAnswers->empty())
        return FALSE;
    lstrcpynA(ofn->lpstrFile, fileAnswers->front().c_str(), ofn->nMaxFile);
    fileAnswers->erase(fileAnswers->begin());
    return TRUE;
}

std::function<BOOL(CHOOSEFONTA*)>* fontScript = nullptr;
// Without a script the font dialog counts as cancelled. The pointer refers to the fixture's
// member, so a test may set fontAnswer at any time before the dialog opens.
BOOL AnswerFont(CHOOSEFONTA* choose) { return *fontScript ? (*fontScript)(choose) : FALSE; }

struct DialogScript {
    std::string caption;
    std::function<void(HWND)> script;
};
std::vector<DialogScript> dialogScripts;
UINT_PTR dialogTimer = 0;

// Runs from a timer, which any message loop of this thread dispatches, including the one inside a
// modal dialog. That is how a script can act while the call that opened the dialog is still
// waiting.
void CALLBACK LookForDialogs(HWND, UINT, UINT_PTR, DWORD)
{
    for (size_t i = 0; i < dialogScripts.size(); ++i) {
        HWND dialog = FindWindowA(NULL, dialogScripts[i].caption.c_str());
        // FindWindow searches the whole desktop, so a window with the same caption from another
        // thread or process is ruled out here.
        if (dialog && IsWindowVisible(dialog) && GetWindowThreadProcessId(dialog, NULL) == GetCurrentThreadId()) {
            DialogScript s = dialogScripts[i];
            // The script is copied and removed before it runs. It may dispatch messages and so
            // re-enter this function, or add scripts and move the vector's storage.
            dialogScripts.erase(dialogScripts.begin() + i);
            s.script(dialog);
            return;
        }
    }
}

void SendMouse(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute positions run from 0 to 65535 across the screen. Dividing by the width less 1 maps
    // the last pixel to 65535: on a screen 1024 wide, x = 1023 gives exactly that.
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    // A move goes with every event, so a press or release happens at the given point wherever the
    // pointer was before.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

} // namespace

void EditorAppTest::SetUp()
{
    current = this;
    messageLog = &messages;
    messageAnswers = &answers;
    helpLog = &helps;
    fileAnswers = &chosenFiles;
    fontScript = &fontAnswer;
    // The list outlives a fixture, so scripts whose dialog never appeared in an earlier test are
    // dropped.
    dialogScripts.clear();
    char base[MAX_PATH];
    GetCurrentDirectoryA(sizeof base, base);
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::string(base) + "\\pembrake_app\\" + info->name();
    CreateDirectoryA((std::string(base) + "\\pembrake_app").c_str(), NULL);
    CreateDirectoryA(folder_.c_str(), NULL);
    // A settings file of the test's own, and the test folder as the CoverSheet directory.
    std::string ini = folder_ + "\\dv4.ini";
    // The folder is named after the test and is kept between runs. Deleting the settings file
    // stops an earlier run's values from being read.
    DeleteFileA(ini.c_str());
    lstrcpynA(g_SettingsFile, ini.c_str(), sizeof g_SettingsFile);
    WritePrivateProfileStringA("paths", "CoverSheet", (folder_ + "\\").c_str(), g_SettingsFile);
    // Gives the window a known place and size. A test can replace the value with its own Setting
    // call before Start.
    Setting("Start Size", "0 0 900 700");
    SetEnvironmentVariableA("DV_ABOUT_LOG", (folder_ + "\\about.log").c_str());
    SetEditorMessageHook(RecordMessage);
    g_HelpHook = RecordHelp;
    g_FileDialogHook = AnswerFileDialog;
    g_ChooseFontHook = AnswerFont;
}

void EditorAppTest::TearDown()
{
    // The timer goes first, so that no script can run while the window is being destroyed.
    if (dialogTimer)
        KillTimer(NULL, dialogTimer);
    dialogTimer = 0;
    // Some tests close the editor themselves, which leaves this handle null.
    if (g_App.mainWindow) {
        g_Editor.clean = TRUE;
        DestroyWindow(g_App.mainWindow);
    }
    MSG msg;
    // Empties the queue for the next test. A WM_QUIT is removed with the rest but not dispatched.
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        if (msg.message != WM_QUIT)
            DispatchMessageA(&msg);
    SetEditorMessageHook(nullptr);
    g_HelpHook = NULL;
    g_FileDialogHook = NULL;
    g_ChooseFontHook = NULL;
    lstrcpynA(g_SettingsFile, "dv4.ini", sizeof g_SettingsFile);
    current = nullptr;
}

void EditorAppTest::Setting(const char* key, const char* value)
{
    // The editor reads its settings at start, so this has to be called before Start to have an
    // effect there.
    WritePrivateProfileStringA("Cover Sheet Editor", key, value, g_SettingsFile);
}

void EditorAppTest::Start(const char* commandLine)
{
    // A failed ASSERT leaves just this function; the calling test carries on.
    ASSERT_TRUE(StartEditor(GetModuleHandleA(NULL), commandLine, SW_SHOWNORMAL));
    // Injected keys go to the foreground window, so the editor has to be in front.
    SetForegroundWindow(g_App.mainWindow);
    dialogTimer = SetTimer(NULL, 0, 50, LookForDialogs);
    Pump(200);
}

void EditorAppTest::Pump(int ms)
{
    // The signed difference in the loop condition survives the wrap of the tick counter: with end
    // = 0x10 and now = 0xFFFFFFF0 it is 32, still time left.
    DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            // Swallowed, so that a test can go on and inspect the results after the editor has
            // closed.
            if (msg.message == WM_QUIT)
                continue;
            // Accelerators come first, and a key they consume must not be dispatched as well. Once
            // the window is gone this step is skipped.
            if (g_App.mainWindow && TranslateAcceleratorA(g_App.mainWindow, g_App.accelerators, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while ((int)(end - GetTickCount()) > 0);
}

bool EditorAppTest::PumpUntil(const std::function<bool()>& done, int ms)
{
    DWORD end = GetTickCount() + ms;
    // The condition is tested before the deadline, so it costs no wait when it already holds and
    // still counts when it turns true in the last slice.
    while (!done()) {
        if ((int)(end - GetTickCount()) <= 0)
            return false;
        Pump(20);
    }
    return true;
}

void EditorAppTest::WriteSheet(const char* name, const CoverSheetDoc& doc)
{
    CvrHeader header = {};
    ResetCoverSheetHeader(&header);
    std::vector<BYTE> bytes;
    BuildCoverSheetBytes(&doc, &header, bytes);
    // The test folder is also the configured CoverSheet directory, so Start can open the sheet by
    // its bare name.
    FILE* f = fopen(FileIn(name).c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

POINT EditorAppTest::PageToScreen(POINT device) const
{
    ClientToScreen(g_App.pageWindow, &device);
    return device;
}

POINT EditorAppTest::CentreOf(int kind, int index) const
{
    // The kind and index must name an existing object. Its display rectangle is converted to page
    // window coordinates, which is what ClickPage and DragPage expect.
    RECT* display = ObjectDisplayRect(&g_CoverSheet, kind, index);
    RECT device = DisplayToDevice(*display);
    POINT p = {(device.left + device.right) / 2, (device.top + device.bottom) / 2};
    return p;
}

void EditorAppTest::ClickPage(POINT device)
{
    POINT screen = PageToScreen(device);
    // Move, press and release are pumped one by one, so the editor handles each before the next.
    // Two calls at the same point in quick succession amount to a double click.
    SendMouse(0, screen);
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN, screen);
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTUP, screen);
    Pump(80);
}

void EditorAppTest::DragScreen(POINT from, POINT to)
{
    SendMouse(0, from);
    Pump(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN, from);
    Pump(50);
    for (int step = 1; step <= 5; ++step) {
        // Multiplying before dividing makes the fifth step land exactly on the target: a travel of
        // 50 goes 10, 20, 30, 40, 50. The steps give the window mouse moves while the button is
        // down.
        POINT p = {from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5};
        SendMouse(0, p);
        Pump(30);
    }
    SendMouse(MOUSEEVENTF_LEFTUP, to);
    Pump(100);
}

void EditorAppTest::DragPage(POINT from, POINT to)
{
    DragScreen(PageToScreen(from), PageToScreen(to));
}

void EditorAppTest::PressKey(WORD key, bool shift)
{
    if (shift)
        SendKey(VK_SHIFT, false);
    SendKey(key, false);
    Pump(30);
    // The key is released, and Shift after it, once the press has been pumped, so Shift is still
    // down when the press is handled.
    SendKey(key, true);
    if (shift)
        SendKey(VK_SHIFT, true);
    Pump(60);
}

void EditorAppTest::PlaceWithCommand(int command, POINT device)
{
    // SendMessage returns when the command has been handled, so the placement mode is on before
    // the click. Kinds that ask for a picture need their entry in chosenFiles beforehand.
    SendMessageA(g_App.mainWindow, WM_COMMAND, command, 0);
    ClickPage(device);
}

void EditorAppTest::WhenDialogShows(const char* caption, std::function<void(HWND)> script)
{
    // Must come before the action that opens the dialog, because a modal call returns only when
    // the script has closed the dialog.
    dialogScripts.push_back({caption, script});
}

// A 4 x 2 24-bit BMP: the file header, the info header, then two rows of
// 12 bytes (already a multiple of 4), bottom row first.
void EditorAppTest::WriteBitmapFile(const std::string& path)
{
    // The size is 14 + 40 + 24 = 78 bytes. Pixels are stored as blue, green, red, so 0, 0, 255 is
    // red; with the bottom row first, the picture shows blue above red.
    const BYTE file[] = {
        'B', 'M', 78, 0, 0, 0,  0, 0, 0, 0,  54, 0, 0, 0,   // size 78, pixels at 54
        40, 0, 0, 0,  4, 0, 0, 0,  2, 0, 0, 0,             // header size, width 4, height 2
        1, 0,  24, 0,  0, 0, 0, 0,  24, 0, 0, 0,           // planes, 24 bits, no compression, 24 bytes
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, // resolution, colours used and important
        0, 0, 255,  0, 0, 255,  0, 0, 255,  0, 0, 255,     // red row
        255, 0, 0,  255, 0, 0,  255, 0, 0,  255, 0, 0,     // blue row
    };
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    fwrite(file, 1, sizeof file, f);
    fclose(f);
}

void EditorAppTest::WriteMetafileFile(const std::string& path)
{
    RECT frame = {0, 0, 2000, 1000};   // 0.01 mm
    HDC dc = CreateEnhMetaFileA(NULL, path.c_str(), &frame, NULL);
    ASSERT_NE(nullptr, dc);
    Rectangle(dc, 0, 0, 60, 30);
    // Closing completes the file on disk; deleting then releases the handle and leaves the file.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

HWND EditorAppTest::TopLevelWindow(const char* className, WNDPROC procedure)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = className;
    // A second call with the same class name fails to register, but the window is still created
    // from the first registration, with that call's procedure.
    RegisterClassA(&wc);
    return CreateWindowA(className, "", WS_OVERLAPPED, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
}

void EditorAppTest::MouseButton(POINT screen, bool down)
{
    // Does not pump, so the caller must do so before it looks at the effect.
    SendMouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP, screen);
}
