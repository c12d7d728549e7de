// Where a program's settings are read from and written to: the
// application's profile in the program (an INI file such as DV4.INI, or the
// registry key once one is set), a table in memory in the native tests.
// The four calls behave as the framework's profile functions do: a missing
// entry gives the default; an integer is a 32-bit number (decimal text in
// an INI file, a DWORD in the registry, so -1 reads back as -1).
#pragma once

#include "Framework.h"

class CProfileStore
{
public:
    virtual ~CProfileStore() = default;

    virtual int GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) = 0;
    virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) = 0;
    virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) = 0;
    virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) = 0;
};
