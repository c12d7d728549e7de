// The viewer program itself, started as its own process on the sample
// letter and driven from this one the way the package's programs drive it:
// its window class, its DDE conversation and the shell's print command.
#include <windows.h>
#include <dde.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Gives a Windows path below the source folder. Wine maps the Unix root to drive Z:, so a root of
// /src with "/samples/memo.fax" becomes Z:\src\samples\memo.fax. Without the variable the path
// starts at the root of the current drive.
std::string SourcePath(const char* relative)
{
    const char* root = std::getenv("LUMA_SOURCE_DIR");
    std::string path = root != nullptr ? root : "";
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    path += relative;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

// Waits while still dispatching this thread's messages; a plain Sleep would leave the posted DDE
// acknowledgements undelivered to the client window.
void Pump(DWORD ms)
{
    DWORD until = GetTickCount() + ms;
    MSG msg;
    // The signed difference stays right when the tick count wraps past zero.
    while ((LONG)(GetTickCount() - until) < 0) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Sleep(10);
    }
}

// A DDE client window: records the server's acknowledgements.
struct Client {
    HWND hWnd = nullptr;
    HWND hServer = nullptr;
    int acks = 0;
    WORD lastStatus = 0xFFFF;

    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        // Null for the messages that arrive during CreateWindow, since the pointer is set only
        // afterwards; those go to DefWindowProc.
        Client* self = reinterpret_cast<Client*>(GetWindowLongPtr(h, GWLP_USERDATA));
        if (self != nullptr && m == WM_DDE_ACK) {
            ++self->acks;
            // The first acknowledgement answers WM_DDE_INITIATE: it carries two plain atoms, which
            // the receiver deletes, and the server's window. Later ones answer WM_DDE_EXECUTE and
            // carry a packed pair instead, so hServer also tells which layout to expect.
            if (self->hServer == nullptr) {
                self->hServer = (HWND)w;
                GlobalDeleteAtom(LOWORD(l));
                GlobalDeleteAtom(HIWORD(l));
            } else {
                UINT_PTR lo = 0, hi = 0;
                // The pair must be unpacked before FreeDDElParam releases it. The low part is the
                // status, the high part the command's memory, which comes back to the client to be
                // freed.
                UnpackDDElParam(WM_DDE_ACK, l, &lo, &hi);
                FreeDDElParam(WM_DDE_ACK, l);
                self->lastStatus = (WORD)lo;
                GlobalFree((HGLOBAL)hi);
            }
            return 0;
        }
        return DefWindowProc(h, m, w, l);
    }
    Client()
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "LumaretDdeClient";
        // For a second Client this fails because the name is taken, and CreateWindow then uses the
        // class already registered.
        RegisterClass(&wc);
        hWnd = CreateWindow("LumaretDdeClient", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtr(hWnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    ~Client() { DestroyWindow(hWnd); }

    bool Initiate(HWND hTarget, const char* app, const char* topic)
    {
        ATOM a = GlobalAddAtom(app), t = GlobalAddAtom(topic);
        // A DDE server sends its answer to WM_DDE_INITIATE rather than posting it, so Proc has run
        // and hServer is set by the time SendMessage returns. A server that does not know the
        // names stays silent, which leaves hServer null.
        SendMessage(hTarget, WM_DDE_INITIATE, (WPARAM)hWnd, MAKELPARAM(a, t));
        GlobalDeleteAtom(a);
        GlobalDeleteAtom(t);
        return hServer != nullptr;
    }
    // The acknowledgement status (0x8000 yes, 0 no), 0xFFFF when none came.
    WORD Execute(const char* command)
    {
        // The terminating zero travels with the command.
        size_t n = strlen(command) + 1;
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, n);
        memcpy(GlobalLock(h), command, n);
        GlobalUnlock(h);
        lastStatus = 0xFFFF;
        int before = acks;
        PostMessage(hServer, WM_DDE_EXECUTE, (WPARAM)hWnd, PackDDElParam(WM_DDE_EXECUTE, 0, (UINT_PTR)h));
        // Waits for the count to change, for roughly three seconds (300 times 10 ms), as the
        // answer to an execute is posted.
        for (int i = 0; i < 300 && acks == before; ++i)
            Pump(10);
        return lastStatus;
    }
};

// The frame's title names the document once the program has been idle.
std::string WaitForTitle(HWND hWnd, const char* part)
{
    char title[300] = {};
    // Gives up after about five seconds and returns the last title read, so callers must search
    // the result again.
    for (int i = 0; i < 250; ++i) {
        GetWindowText(hWnd, title, sizeof title);
        if (strstr(title, part) != nullptr)
            break;
        Pump(20);
    }
    return title;
}

// Runs one viewer process per Start and keeps its handles in pi, through which the tests wait for
// its exit and TearDown ends it.
class LumaretProgramTest : public testing::Test
{
protected:
    void Start(const std::string& arguments)
    {
        std::string line = "Lumaret.exe " + arguments;
        STARTUPINFO si = {};
        si.cb = sizeof si;
        // CreateProcess may write to the command line, so it gets the string's own buffer. With no
        // path given, the program is looked up starting in the test program's folder.
        ASSERT_TRUE(CreateProcess(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    }
    HWND WaitForWindow(const char* className)
    {
        // Allows about 20 seconds for the start. The search is by class name alone, so each test
        // passes a name of its own with /class.
        for (int i = 0; i < 1000; ++i) {
            if (HWND h = FindWindow(className, nullptr))
                if (IsWindowVisible(h))
                    return h;
            Pump(20);
        }
        return nullptr;
    }
    void TearDown() override
    {
        // This also runs after a failed assertion, when the viewer may still be open. The zero
        // timeout only asks whether it has ended.
        if (pi.hProcess != nullptr) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(pi.hProcess, 1);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
    }
    PROCESS_INFORMATION pi = {};
};

}  // namespace

TEST_F(LumaretProgramTest, DdeConversationWithTheClassName)
{
    Start("/nomsgs /class:TestFax " + SourcePath("/samples/letter.fax"));
    HWND hFrame = WaitForWindow("TestFax");
    ASSERT_NE(nullptr, hFrame) << "no window of class TestFax";
    EXPECT_NE(std::string::npos, WaitForTitle(hFrame, "letter.fax").find("letter.fax"));

    Client other;
    // Uses a client of its own, so that the conversation below starts with no server recorded.
    EXPECT_FALSE(other.Initiate(hFrame, "Other", "Other"));
    Client client;
    ASSERT_TRUE(client.Initiate(hFrame, "TestFax", "TestFax"));
    EXPECT_EQ(hFrame, client.hServer);

    EXPECT_EQ(0x8000, client.Execute("queryclose"));
    EXPECT_EQ(0, client.Execute("bogus"));
    // A known verb with an empty file name is refused just as an unknown verb is.
    EXPECT_EQ(0, client.Execute("open "));
    EXPECT_EQ(0x8000, client.Execute(("OPEN " + SourcePath("/samples/memo.fax")).c_str()));
    EXPECT_NE(std::string::npos, WaitForTitle(hFrame, "memo.fax").find("memo.fax"));
    EXPECT_EQ(0x8000, client.Execute("minimize"));
    EXPECT_TRUE(IsIconic(hFrame));
    EXPECT_EQ(0x8000, client.Execute("close"));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000));
}

TEST_F(LumaretProgramTest, PageFileOpensItsDocumentAndPrintVerbIsQuoted)
{
    Start("/nomsgs /class:TestFax2 " + SourcePath("/samples/letter.001"));
    HWND hFrame = WaitForWindow("TestFax2");
    ASSERT_NE(nullptr, hFrame);
    EXPECT_NE(std::string::npos, WaitForTitle(hFrame, "letter.fax").find("letter.fax"));

    char value[600] = {};
    LONG size = sizeof value;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValue(HKEY_CLASSES_ROOT, "Fax.Document\\shell\\print\\command", value, &size));
    std::string command = value;
    // One opening quote and the seven characters of the ending below make eight, which keeps the
    // substr start in range.
    ASSERT_GE(command.size(), 8u);
    EXPECT_EQ('"', command[0]) << command;
    EXPECT_EQ("\" /p %1", command.substr(command.size() - 7)) << command;
    EXPECT_NE(std::string::npos, command.find("Lumaret.exe")) << command;
    PostMessage(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000));
}

namespace {

void Key(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

// Keys as the user presses them, with a modifier held when given.
void Press(WORD vk, WORD modifier = 0)
{
    // The modifier goes down before the key and up after it, so the key is seen as a combination.
    if (modifier != 0)
        Key(modifier, false);
    Key(vk, false);
    Key(vk, true);
    if (modifier != 0)
        Key(modifier, true);
    // Gives the other process time to act, for instance to open a menu, before the next key.
    Pump(150);
}

void Type(const char* text)
{
    for (const char* p = text; *p != 0; ++p) {
        // The low byte is the key and bit 0 of the high byte means Shift. Other modifiers are not
        // applied, so the text must not need Ctrl or Alt on the current keyboard layout.
        SHORT vk = VkKeyScan(*p);
        Press(LOBYTE(vk), (HIBYTE(vk) & 1) ? VK_SHIFT : 0);
    }
}

// The top-level window of the process with the caption, once visible.
HWND WaitForDialog(DWORD pid, const char* caption)
{
    for (int i = 0; i < 300; ++i) {
        HWND h = FindWindow(nullptr, caption);
        DWORD owner = 0;
        // The process check keeps out a window of another program with the same caption.
        if (h != nullptr && IsWindowVisible(h) && GetWindowThreadProcessId(h, &owner) && owner == pid)
            return h;
        Pump(20);
    }
    return nullptr;
}

// Returns at most 16383 bytes of the settings file, or an empty string when it can't be opened.
std::string IniText()
{
    char windows[MAX_PATH];
    GetWindowsDirectory(windows, MAX_PATH);
    std::string path = std::string(windows) + "\\DV4.INI";
    HANDLE h = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "";
    char buf[16384];
    DWORD n = 0;
    ReadFile(h, buf, sizeof buf - 1, &n, nullptr);
    CloseHandle(h);
    return std::string(buf, n);
}

}  // namespace

TEST_F(LumaretProgramTest, UserSessionByKeyboard)
{
    char temp[MAX_PATH];
    GetTempPath(MAX_PATH, temp);
    std::string saved = std::string(temp) + "lumaret-session.fax";
    // A file left by an earlier run would bring up an overwrite question and would end the wait
    // for the new file at once.
    DeleteFile(saved.c_str());
    Start("/class:TestFaxS " + SourcePath("/samples/memo.fax"));
    HWND hFrame = WaitForWindow("TestFaxS");
    ASSERT_NE(nullptr, hFrame);
    // SendInput reaches whichever window has the focus, so the viewer must be in front before the
    // first key.
    SetForegroundWindow(hFrame);
    Pump(500);

    Press(VK_NEXT, VK_CONTROL);                 // next page
    Press(VK_MENU); Press('V'); Press('Z'); Press('Z');  // View > Zoom > Zoom...
    HWND hZoom = WaitForDialog(pi.dwProcessId, "Zoom");
    ASSERT_NE(nullptr, hZoom) << "no Zoom dialog";
    // Selects the old value so that the typed 50 replaces it.
    Press('A', VK_CONTROL);
    Type("50");
    Press(VK_RETURN);
    Pump(300);
    Press(VK_MENU); Press('V'); Press('R'); Press('R');  // View > Rotate > Rotate Right
    Pump(300);

    Press(VK_MENU); Press('F'); Press('A');     // File > Save As...
    HWND hSave = WaitForDialog(pi.dwProcessId, "Save As");
    ASSERT_NE(nullptr, hSave) << "no Save As dialog";
    Pump(300);
    Type(saved.c_str());
    Press(VK_RETURN);
    // The file can exist before it is fully written, hence the further pause after this wait of
    // about ten seconds.
    for (int i = 0; i < 200 && GetFileAttributes(saved.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
        Pump(50);
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributes(saved.c_str())) << saved;
    Pump(300);
    EXPECT_NE(std::string::npos, WaitForTitle(hFrame, "lumaret-session").find("lumaret-session"));

    PostMessage(hFrame, WM_CLOSE, 0, 0);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000));
    // Start overwrites pi, so the first process's handles are closed here. Clearing it keeps
    // TearDown from closing them again if the second start fails.
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    pi = {};
    // The zoom of the session is the one the next start begins with.
    std::string ini = IniText();
    EXPECT_NE(std::string::npos, ini.find("Scale Factor=50,100")) << ini;

    // Quoted because the temporary folder's path may contain spaces.
    Start("/class:TestFaxS \"" + saved + "\"");
    hFrame = WaitForWindow("TestFaxS");
    ASSERT_NE(nullptr, hFrame);
    EXPECT_NE(std::string::npos, WaitForTitle(hFrame, "lumaret-session").find("lumaret-session"));
    // Keeps the reopened window on screen for the given number of milliseconds.
    if (const char* hold = getenv("LUMARET_HOLD_MS"))
        Pump((DWORD)atoi(hold));
    PostMessage(hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 10000));
}
