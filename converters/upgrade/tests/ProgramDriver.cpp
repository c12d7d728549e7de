/*
 * Runs a program as a child process and operates it from outside, through window enumeration,
 * window messages and synthetic input. The ids and handles in m_process tie the steps together:
 * windows are matched by process id, focus is read by thread id, and the exit code comes from the
 * process handle. WaitForDialog has to succeed before controls can be looked up by id, since those
 * lookups start from m_hDialog. Clicks and keys enter the system's input stream without naming a
 * window, so the target must be in front or hold the focus when they are sent.
 */
#include "ProgramDriver.h"

#include <cstdlib>
#include <vector>

namespace {

struct ShownWindow {
    HWND hWnd;
    std::string caption;
};

struct ShownWindows {
    DWORD processId;
    std::vector<ShownWindow> windows;
};

// lParam carries the address of a ShownWindows on the stack of WindowsOf, which stays valid
// because EnumWindows returns only after its last callback.
BOOL CALLBACK CollectShownWindow(HWND hWnd, LPARAM lParam)
{
    ShownWindows* shown = (ShownWindows*)lParam;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hWnd, &processId);
    // A caption is cut to 255 characters here, so WaitForWindow can match none that is longer.
    char caption[256] = "";
    ::GetWindowTextA(hWnd, caption, sizeof caption);
    if (processId == shown->processId && ::IsWindowVisible(hWnd))
        shown->windows.push_back({hWnd, caption});
    // FALSE would end the enumeration at this window.
    return TRUE;
}

// The visible top-level windows of a process.
std::vector<ShownWindow> WindowsOf(DWORD processId)
{
    ShownWindows shown = {processId, {}};
    ::EnumWindows(CollectShownWindow, (LPARAM)&shown);
    return shown.windows;
}

// Button events leave out `screen` and act where the last move put the pointer.
void SendMouse(DWORD flags, POINT screen = POINT{0, 0})
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        input.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
        // Absolute coordinates run from 0 to 65535 across the primary screen, and adding half the
        // width rounds to the nearest step. With a width of 1024, x = 1023 gives (1023 * 65535 +
        // 512) / 1023 = 65535.
        input.mi.dx = (screen.x * 65535 + ::GetSystemMetrics(SM_CXSCREEN) / 2) / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = (screen.y * 65535 + ::GetSystemMetrics(SM_CYSCREEN) / 2) / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    ::SendInput(1, &input, sizeof input);
    ::Sleep(40);
}

void SendKey(WORD vk, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof input);
    ::Sleep(15);
}

}  // namespace

std::string ProgramFolder()
{
    char path[MAX_PATH];
    ::GetModuleFileNameA(NULL, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

ProgramDriver::ProgramDriver(const std::string& arguments)
{
    std::string program = ProgramFolder() + "\\MARROWBY.exe";
    std::string commandLine = "\"" + program + "\" " + arguments;
    // CreateProcessA takes the command line as a writable, terminated buffer, hence the copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(program.c_str(), line.data(), NULL, NULL, FALSE, 0, NULL, ProgramFolder().c_str(), &startup,
                          &m_process))
        m_process = PROCESS_INFORMATION();
}

ProgramDriver::~ProgramDriver()
{
    if (!Started())
        return;
    // A timeout of 0 only polls. WM_CLOSE is posted only if WaitForDialog found the dialog; a
    // program still running five seconds later is ended with exit code 1.
    if (WaitForExit(0) == STILL_ACTIVE) {
        if (m_hDialog != NULL)
            ::PostMessageA(m_hDialog, WM_CLOSE, 0, 0);
        if (WaitForExit(5000) == STILL_ACTIVE)
            ::TerminateProcess(m_process.hProcess, 1);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

HWND ProgramDriver::WaitForWindow(const std::string& caption, DWORD timeoutMs) const
{
    HWND found = NULL;
    // Captions must match exactly. If several windows share one, the last enumerated wins; after a
    // timeout the result is NULL.
    WaitUntil([&] {
        for (const ShownWindow& window : WindowsOf(m_process.dwProcessId)) {
            if (window.caption == caption)
                found = window.hWnd;
        }
        return found != NULL;
    }, timeoutMs);
    if (found != NULL)
        ::Sleep(300);   // input sent before the window takes it is lost
    return found;
}

std::string ProgramDriver::Captions() const
{
    std::string captions;
    for (const ShownWindow& window : WindowsOf(m_process.dwProcessId))
        captions += "\"" + window.caption + "\" ";
    return captions;
}

bool ProgramDriver::WaitForDialog()
{
    m_hDialog = WaitForWindow("Dorvane Plus for Windows File Conversion Utility");
    return m_hDialog != NULL;
}

std::string ProgramDriver::Text(HWND hWnd) const
{
    // WM_GETTEXT also reads controls of another process, which GetWindowText cannot do. The call
    // blocks until the program answers.
    int length = (int)::SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> text(length + 1, '\0');
    ::SendMessageA(hWnd, WM_GETTEXT, text.size(), (LPARAM)text.data());
    return text.data();
}

HWND ProgramDriver::Focus() const
{
    // The zeroed structure makes the result NULL if the query fails.
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ::GetGUIThreadInfo(m_process.dwThreadId, &info);
    return info.hwndFocus;
}

void ProgramDriver::Click(HWND hWnd) const
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    SendMouse(MOUSEEVENTF_MOVE, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void ProgramDriver::DoubleClickAt(POINT screen) const
{
    SendMouse(MOUSEEVENTF_MOVE, screen);
    // The pointer stays put and the presses are about 80 ms apart, so Windows can pair them as a
    // double click.
    for (int i = 0; i < 2; ++i) {
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
    }
}

void ProgramDriver::Key(WORD vk) const
{
    SendKey(vk, 0);
    SendKey(vk, KEYEVENTF_KEYUP);
}

void ProgramDriver::KeyWith(WORD modifier, WORD vk) const
{
    SendKey(modifier, 0);
    Key(vk);
    SendKey(modifier, KEYEVENTF_KEYUP);
}

void ProgramDriver::Type(const std::string& text) const
{
    for (char c : text) {
        INPUT input[2] = {};
        for (INPUT& key : input) {
            key.type = INPUT_KEYBOARD;
            // The character itself travels in wScan, independent of the keyboard layout. Without
            // the unsigned cast, 0xE9 would be sign-extended to 0xFFE9.
            key.ki.wScan = (WORD)(unsigned char)c;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        ::SendInput(2, input, sizeof input[0]);
        ::Sleep(5);
    }
    ::Sleep(100);
}

bool ProgramDriver::WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (!condition()) {
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 is
        // 0x20, or 32 ms.
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(50);
    }
    return true;
}

DWORD ProgramDriver::WaitForExit(DWORD timeoutMs) const
{
    DWORD code = STILL_ACTIVE;
    if (::WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(m_process.hProcess, &code);
    return code;
}

void ProgramDriver::Screenshot(const std::string& name)
{
    const char* folder = std::getenv("MARROWBY_SCREENSHOTS");
    if (folder == NULL || *folder == '\0')
        return;
    // ImageMagick's import, a program of the host: it takes Unix paths.
    std::string target = std::string(folder) + "/" + name + ".png";
    // The shell touches the marker once import has ended, whether or not it succeeded, so its
    // appearance tells that the capture is over.
    std::string marker = target + ".done";
    std::string command = "/bin/sh -c \"import -window root '" + target + "'; touch '" + marker + "'\"";
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA("Z:\\bin\\sh", line.data(), NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The same file seen through drive Z:, so /tmp/a.png.done becomes Z:\tmp\a.png.done.
    std::string markerDos = "Z:" + marker;
    for (char& c : markerDos)
        if (c == '/')
            c = '\\';
    WaitUntil([&] { return ::GetFileAttributesA(markerDos.c_str()) != INVALID_FILE_ATTRIBUTES; }, 5000);
    ::DeleteFileA(markerDos.c_str());
}
