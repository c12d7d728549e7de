/* Loads twain_32 by name, as a program of the package does, and passes only
   when the copy beside this program was loaded rather than Wine's own: the
   test environment must name the library native first (WINEDLLOVERRIDES). */
#include <windows.h>
#include <stdio.h>

typedef int(WINAPI* MarkerProc)(void);

int main(void)
{
    HMODULE library = LoadLibraryA("twain_32.dll");
    MarkerProc marker;
    if (library == NULL) {
        printf("twain_32.dll could not be loaded (error %lu)\n", GetLastError());
        return 1;
    }
    marker = (MarkerProc)(void*)GetProcAddress(library, "WineEnvOwnCopyMarker");
    if (marker == NULL || marker() != 0x4C554D41) {
        printf("Wine's own twain_32 was loaded, not the program folder's\n");
        return 1;
    }
    printf("the program folder's twain_32 was loaded\n");
    FreeLibrary(library);
    return 0;
}
