// Where the settings are read from and written to: the application's
// profile (DV4.INI) in the program, a table in memory in the native tests.
// The four calls behave as the framework's profile functions do: a missing
// entry gives the default, an integer is written in decimal.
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
