// The application's own profile (the INI file it names, or its registry
// key) as the store the settings are read from and written to.
#pragma once

#include "FrameworkWin.h"
#include "ProfileStore.h"

class CAppProfileStore : public CProfileStore
{
public:
    explicit CAppProfileStore(CWinApp& app) : m_app(app) {}

    int GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) override
    {
        return (int)m_app.GetProfileInt(lpszSection, lpszEntry, nDefault);
    }
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) override
    {
        return m_app.GetProfileString(lpszSection, lpszEntry, lpszDefault);
    }
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) override
    {
        return m_app.WriteProfileInt(lpszSection, lpszEntry, nValue);
    }
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) override
    {
        return m_app.WriteProfileString(lpszSection, lpszEntry, lpszValue);
    }

private:
    CWinApp& m_app;
};
