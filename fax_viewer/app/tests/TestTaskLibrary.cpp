// A task-path library of the test's own, answering from the environment so
// that each test chooses what the package's library would say:
//   FAX_APP_TASK_PATH, FAX_APP_LOCAL_PATH  the folders ("*FILL*": all 260
//                                          bytes written, no terminator);
//   FAX_APP_ABOUT_CALLS                    set by the about box to
//                                          "owner instance" of its last call.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace
{
void Answer(const char* lpszVariable, LPSTR lpszBuffer, int nSize)
{
    char value[1024];
    DWORD n = ::GetEnvironmentVariableA(lpszVariable, value, sizeof value);
    if (n == 0 || n >= sizeof value)
        return;
    if (strcmp(value, "*FILL*") == 0)
    {
        memset(lpszBuffer, 'x', nSize);
        return;
    }
    lstrcpynA(lpszBuffer, value, nSize);
}
}

extern "C" int WINAPI DVGetTaskPath(LPSTR lpszBuffer, int nSize)
{
    Answer("FAX_APP_TASK_PATH", lpszBuffer, nSize);
    return 1;
}

extern "C" int WINAPI DVGetLocalTaskPath(LPSTR lpszBuffer, int nSize)
{
    Answer("FAX_APP_LOCAL_PATH", lpszBuffer, nSize);
    return 1;
}

extern "C" int WINAPI dvAboutDialog(HWND hWndOwner, HINSTANCE hInstance)
{
    char calls[64];
    snprintf(calls, sizeof calls, "%p %p", (void*)hWndOwner, (void*)hInstance);
    ::SetEnvironmentVariableA("FAX_APP_ABOUT_CALLS", calls);
    return 1;
}
