/*
 * Supplies what the live control tests share: loading Quillet.dll, a host window that records
 * notifications, a fixed clock, key presses and pixel capture. A global test environment registers
 * the host's window class before the first test runs. Host then creates its window and children,
 * HostProc appends messages to a single log common to all hosts, and Take pumps the queue and
 * hands the log over.
 */
#include "TestHost.h"

#include <commctrl.h>

namespace {

HMODULE g_module;
SYSTEMTIME g_fixedTime;

void WINAPI FixedLocalTime(LPSYSTEMTIME out)
{
    *out = g_fixedTime;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_RBUTTONDOWN:
        Host::Log().push_back(Recorded{hwnd, message, wParam, lParam});
        return 0;
    default:
        // WM_APP up to 0xBFFF is the range for an application's private messages; registered
        // messages start at 0xC000 and get default handling.
        if (message >= WM_APP && message < 0xC000) {
            Host::Log().push_back(Recorded{hwnd, message, wParam, lParam});
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

class CommonControls : public ::testing::Environment {
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&icc);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.hCursor = LoadCursor(NULL, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "QuilletTestHost";
        RegisterClassA(&wc);
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new CommonControls);

}  // namespace

HMODULE QuilletModule()
{
    if (!g_module)
        g_module = LoadLibraryA("Quillet.dll");
    return g_module;
}

// Looks the export up at each call, so no pointer outlives an unload; the result is null if the
// module lacks it.
const QuilletTestHooks* Hooks()
{
    auto get = (QuilletTestHooksProc)(void*)GetProcAddress(QuilletModule(), "QuilletGetTestHooks");
    return get ? get() : nullptr;
}

void UnloadQuillet()
{
    // FreeLibrary drops one reference at a time, so this repeats until the module is really gone
    // from the process.
    while (g_module && FreeLibrary(g_module) && GetModuleHandleA("Quillet.dll")) {
    }
    g_module = NULL;
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
{
    // Clears the fields not set below, such as milliseconds. The time is complete before the hook
    // is installed.
    g_fixedTime = SYSTEMTIME{};
    g_fixedTime.wYear = (WORD)year;
    g_fixedTime.wMonth = (WORD)month;
    g_fixedTime.wDay = (WORD)day;
    g_fixedTime.wHour = (WORD)hour;
    g_fixedTime.wMinute = (WORD)minute;
    g_fixedTime.wSecond = (WORD)second;
    Hooks()->setLocalTime(FixedLocalTime);
}

FixedClock::~FixedClock()
{
    // After UnloadQuillet the hook is gone with the module, and calling Hooks() would load the DLL
    // again.
    if (g_module)
        Hooks()->setLocalTime(NULL);
}

std::vector<Recorded>& Host::Log()
{
    static std::vector<Recorded> log;
    return log;
}

Host::Host()
{
    // Loads the DLL before a test asks for one of its window classes.
    QuilletModule();
    Log().clear();
    hwnd_ = CreateWindowA("QuilletTestHost", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 640, 560,
                          NULL, NULL, GetModuleHandleA(NULL), NULL);
    Pump();
}

Host::~Host()
{
    DestroyWindow(hwnd_);
    Pump();
}

HWND Host::Create(const char* className, const char* text, DWORD style, int x, int y, int w, int h, int id)
{
    HWND child = CreateWindowA(className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd_,
                               (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
    Pump();
    return child;
}

std::vector<Recorded> Host::Take()
{
    // Dispatches posted messages first, so they are part of what is taken.
    Pump();
    std::vector<Recorded> taken;
    taken.swap(Log());
    return taken;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

namespace {

void SendKey(WORD key, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

}  // namespace

// Injected input goes to the foreground window's focus, so both are set first. Returns true once
// the last key's release has been dispatched, or false after two seconds.
bool PressKey(HWND focus, WORD key, bool control)
{
    HWND top = GetAncestor(focus, GA_ROOT);
    SetForegroundWindow(top);
    SetActiveWindow(top);
    SetFocus(focus);
    Pump();
    if (control)
        SendKey(VK_CONTROL, false);
    SendKey(key, false);
    SendKey(key, true);
    if (control)
        SendKey(VK_CONTROL, true);
    // Control is released after the key, so its WM_KEYUP marks the end of the sequence.
    WORD last = control ? VK_CONTROL : key;
    DWORD deadline = GetTickCount() + 2000;
    // The signed difference stays right when the tick count wraps past 32 bits.
    while ((LONG)(GetTickCount() - deadline) < 0) {
        MSG msg;
        if (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (msg.message == WM_KEYUP && msg.wParam == last) {
            Pump();
            return true;
        }
    }
    return false;
}

Capture::Capture(HWND window, int width, int height) : width_(width), height_(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(NULL);
    dc_ = CreateCompatibleDC(screen);
    ReleaseDC(NULL, screen);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    // The previous bitmap is kept because the destructor must select it back before deleting this
    // one.
    old_ = SelectObject(dc_, bitmap_);
    bits_ = (const DWORD*)bits;
    // With a null window nothing is painted, and the bitmap stays as created.
    if (window)
        SendMessageA(window, WM_PRINTCLIENT, (WPARAM)dc_, PRF_CLIENT);
    GdiFlush();
}

Capture::~Capture()
{
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF Capture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return CLR_INVALID;
    // GDI batches its drawing, so it must be flushed before the bits are read directly.
    GdiFlush();
    // Rows of 32-bit pixels have no padding: at width 20, (10, 8) is element 170. Red sits in bits
    // 16 to 23 here but in the low byte of a COLORREF, hence the repacking.
    DWORD p = bits_[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

LPARAM Point(int x, int y)
{
    // Packs x in the low word and y in the high word, as mouse messages expect.
    return MAKELPARAM(x, y);
}
