// The package's task-path library, DVUTLU32.DLL: the package's folders and
// its about box. It is loaded by name for each call and freed right after,
// so a missing library (or entry) only disables the one use, silently.
#pragma once

#include "FrameworkWin.h"

class CTaskPathLibrary
{
public:
    // The package's program folder, with or without a closing backslash;
    // FALSE when the library, the entry or a usable result is missing.
    static BOOL GetTaskPath(CString& folder);
    // A local work folder of the package; FALSE as above or when empty.
    static BOOL GetLocalTaskPath(CString& folder);
    // The package's about box, modal to hWndOwner; FALSE when it cannot be had.
    static BOOL ShowAboutDialog(HWND hWndOwner, HINSTANCE hInstance);

    static LPCTSTR LibraryName() { return _T("DVUTLU32.DLL"); }

private:
    static BOOL CallPathEntry(LPCSTR lpszEntry, CString& folder);
};
