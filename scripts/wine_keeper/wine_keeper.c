/* Keeps one hidden window alive for a test run, so that Wine's desktop
   process belongs to the run rather than to the first test that opens a
   window (which it would then outlive, holding that test's pipes). */
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmd, int show)
{
    HWND window = CreateWindowA("STATIC", "wine keeper", WS_POPUP, 0, 0, 1, 1,
                                NULL, NULL, instance, NULL);
    MSG msg;
    (void)previous; (void)cmd; (void)show; (void)window;
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
