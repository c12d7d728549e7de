/*
 * Calls entries of a library that is loaded afresh for each use. A scoped object holds the module
 * while the entry is looked up and run, then frees it on every way out, so no function pointer may
 * be kept after the call.
 */
#include "TaskPathLibrary.h"

#include "TaskPathText.h"

namespace
{
typedef int(WINAPI* PathEntry)(LPSTR lpszBuffer, int nSize);
typedef int(WINAPI* AboutEntry)(HWND hWndOwner, HINSTANCE hInstance);

const int kPathBuffer = 260;

// The library for the length of one call.
class LoadedLibrary
{
public:
    LoadedLibrary() : m_hModule(::LoadLibrary(CTaskPathLibrary::LibraryName())) {}
    ~LoadedLibrary()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    FARPROC Entry(LPCSTR lpszName) const
    {
        return m_hModule != nullptr ? ::GetProcAddress(m_hModule, lpszName) : nullptr;
    }

private:
    HMODULE m_hModule;
};
}

BOOL CTaskPathLibrary::CallPathEntry(LPCSTR lpszEntry, CString& folder)
{
    LoadedLibrary library;
    PathEntry pfnEntry = reinterpret_cast<PathEntry>(reinterpret_cast<void*>(library.Entry(lpszEntry)));
    if (pfnEntry == nullptr)
        return FALSE;
    // Zeroed so that an entry that writes nothing leaves empty text. Its return value is ignored;
    // only the buffer is judged.
    char buffer[kPathBuffer] = {};
    pfnEntry(buffer, kPathBuffer);
    return TaskPathFromBuffer(buffer, kPathBuffer, folder);
}

BOOL CTaskPathLibrary::GetTaskPath(CString& folder)
{
    return CallPathEntry("DVGetTaskPath", folder);
}

BOOL CTaskPathLibrary::GetLocalTaskPath(CString& folder)
{
    // A separate string keeps the caller's folder unchanged when the call fails or gives an empty
    // path.
    CString local;
    if (!CallPathEntry("DVGetLocalTaskPath", local) || local.IsEmpty())
        return FALSE;
    folder = local;
    return TRUE;
}

BOOL CTaskPathLibrary::ShowAboutDialog(HWND hWndOwner, HINSTANCE hInstance)
{
    // Must stay in scope until pfnAbout returns, since its code lives in this module.
    LoadedLibrary library;
    AboutEntry pfnAbout = reinterpret_cast<AboutEntry>(reinterpret_cast<void*>(library.Entry("dvAboutDialog")));
    if (pfnAbout == nullptr)
        return FALSE;
    pfnAbout(hWndOwner, hInstance);
    return TRUE;
}
