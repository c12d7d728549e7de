// Where the Call Manager's settings live: the application's profile (the
// registry key in the program, a map in the native tests). Integers are the
// profile's 32-bit numbers, so -1 reads back as 0xFFFFFFFF.
#pragma once

#include "String.h"
#include "WinTypes.h"

class CProfileStore
{
public:
    virtual ~CProfileStore() {}
    virtual UINT GetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) = 0;
    virtual BOOL WriteInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) = 0;
    virtual CString GetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) = 0;
    virtual BOOL WriteString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) = 0;
};

#ifdef _WIN32
// The running application's profile (CWinApp's profile functions).
class CAppProfileStore : public CProfileStore
{
public:
    UINT GetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) override;
    BOOL WriteInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) override;
    CString GetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) override;
    BOOL WriteString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) override;
};
#endif
