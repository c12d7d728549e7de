// A second program for the editor's tests: one top-level window that
// writes to a log file what the editor tells it, line by line:
//   "saved NAME"  for WM_USER + 100 with an atom naming the saved file,
//   "dirchange"   for the registered message every top-level window gets.
// Usage: pembrake_test_peer LOGFILE. WM_CLOSE ends it.
#include <windows.h>

#include <stdio.h>

namespace {

const char* logPath = "";
UINT dirChange = 0;

void Log(const char* line)
{
    FILE* f = fopen(logPath, "a");
    if (!f)
        return;
    fprintf(f, "%s\n", line);
    fclose(f);
}

LRESULT CALLBACK PeerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 100) {
        char name[300] = "", line[320];
        GlobalGetAtomNameA((ATOM)lParam, name, sizeof name);
        snprintf(line, sizeof line, "saved %s", name);
        Log(line);
        return 0;
    }
    if (message == dirChange && dirChange) {
        Log("dirchange");
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    logPath = commandLine;
    dirChange = RegisterWindowMessageA("DV_RWMS_COVERSHEET_DIR_CHANGE");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PeerProc;
    wc.hInstance = instance;
    wc.lpszClassName = "PembrakeTestPeer";
    RegisterClassA(&wc);
    HWND window = CreateWindowA("PembrakeTestPeer", "Pembrake test peer", WS_OVERLAPPED, 0, 0, 50, 50,
                                NULL, NULL, instance, NULL);
    if (!window)
        return 1;
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
