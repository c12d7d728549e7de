/*
 * Gives the link layer a table of functions that load a driver library by file name, look up its
 * entry points by ordinal and release it. On Windows these wrap the Win32 library calls; elsewhere
 * they are stubs whose load returns null. The tables are static constants, so the returned pointer
 * stays valid and must not be freed.
 */
#include "LinkDriver.h"
#include "LogPaths.h"

#include <cstring>

const char* const kLinkDriverFileNames[kLinkDriverCount] = {
    "KXSERIAL.DLL", "KXTAPI.DLL", "KXNASI.DLL", "KXSPX.DLL",
    "KXNETBIO.DLL", "KXBANYAN.DLL", "KXWINSCK.DLL",
};

#ifdef _WIN32

namespace {

// Drivers come from the program's own folder, by full path: a bare name
// would also find a library planted in the current folder.
void* LoadDriverLibrary(const char* fileName)
{
    char path[MAX_PATH];
    GetModuleDirectory(path, MAX_PATH);
    size_t folder = strlen(path), name = strlen(fileName);
    // The sum leaves room for the backslash and the ending null: after a folder of 240 characters
    // a name may have at most 18.
    if (folder == 0 || folder + 1 + name >= MAX_PATH || strpbrk(fileName, "\\/:") != nullptr) {
        // LoadLibraryExA has not run here, so without this DriverLastError would report some older
        // error.
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    path[folder] = '\\';
    memcpy(path + folder + 1, fileName, name + 1);
    // With a full path, this flag starts the search for the driver's own dependent DLLs in the
    // driver's folder.
    return (void*)LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void* DriverEntry(void* module, int ordinal)
{
    return (void*)GetProcAddress((HMODULE)module, MAKEINTRESOURCEA(ordinal));
}

void ReleaseDriverLibrary(void* module) { FreeLibrary((HMODULE)module); }

DWORD DriverLastError() { return GetLastError(); }

const LinkDriverLoader kWin32Loader = {LoadDriverLibrary, DriverEntry, ReleaseDriverLibrary,
                                       DriverLastError};

} // namespace

const LinkDriverLoader* SystemLinkDriverLoader() { return &kWin32Loader; }

#else

namespace {

void* NoLibrary(const char*) { return nullptr; }
void* NoEntry(void*, int) { return nullptr; }
void NoRelease(void*) {}
DWORD NoError() { return 0; }

const LinkDriverLoader kNoLoader = {NoLibrary, NoEntry, NoRelease, NoError};

} // namespace

const LinkDriverLoader* SystemLinkDriverLoader() { return &kNoLoader; }

#endif
