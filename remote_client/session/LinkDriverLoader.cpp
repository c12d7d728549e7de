#include "LinkDriver.h"

const char* const kLinkDriverFileNames[kLinkDriverCount] = {
    "KXSERIAL.DLL", "KXTAPI.DLL", "KXNASI.DLL", "KXSPX.DLL",
    "KXNETBIO.DLL", "KXBANYAN.DLL", "KXWINSCK.DLL",
};

#ifdef _WIN32

namespace {

void* LoadDriverLibrary(const char* fileName) { return (void*)LoadLibraryA(fileName); }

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
