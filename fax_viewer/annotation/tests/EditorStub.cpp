// Stands in for the cover sheet editor in tests: records the command line
// it was started with in the file FAX_VIEW_EDITOR_MARKER names.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char marker[MAX_PATH];
    DWORD n = ::GetEnvironmentVariableA("FAX_VIEW_EDITOR_MARKER", marker, sizeof marker);
    if (n == 0 || n >= sizeof marker)
        return 1;
    FILE* f = std::fopen(marker, "wb");
    if (f == nullptr)
        return 1;
    std::fputs(::GetCommandLineA(), f);
    std::fclose(f);
    return 0;
}
