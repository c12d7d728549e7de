/*
 * Passes the four profile reads and writes on to the running MFC application object, which uses
 * its registry key when one is set and its INI file otherwise; results and failures come back
 * unchanged.
 */
#include "ProfileStore.h"

#include "WinApp.h"

UINT CAppProfileStore::GetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    return AfxGetApp()->GetProfileInt(lpszSection, lpszEntry, nDefault);
}

BOOL CAppProfileStore::WriteInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return AfxGetApp()->WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CAppProfileStore::GetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return AfxGetApp()->GetProfileString(lpszSection, lpszEntry, lpszDefault);
}

BOOL CAppProfileStore::WriteString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return AfxGetApp()->WriteProfileString(lpszSection, lpszEntry, lpszValue);
}
