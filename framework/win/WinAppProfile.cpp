// Profile settings of the application: an INI file, or the registry once a
// registry key is set.
#include "WinApp.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Stores and reads the application's settings as integers, strings and binary blocks under a
// section and an entry name. Each call tests m_pszRegistryKey: null sends it to the INI file named
// by m_pszProfileName, anything else to HKEY_CURRENT_USER. SetRegistryKey makes that switch and
// should come before LoadStdProfileSettings, since values already in the INI file are not carried
// over. Both name strings are released with free, so they must be null or come from malloc or
// _strdup.
void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    free((void*)m_pszRegistryKey);
    m_pszRegistryKey = _strdup(lpszRegistryKey);
    // Under the registry the profile name is the application's name.
    free((void*)m_pszProfileName);
    m_pszProfileName = _strdup(m_pszAppName != nullptr ? m_pszAppName : _T(""));
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey((LPCTSTR)key);
}

// Opens Software\(registry key)\(profile name) for the current user and creates the last two
// levels if they do not exist. The caller must close the returned key; null means that one of the
// steps failed.
HKEY CWinApp::GetAppRegistryKey()
{
    HKEY hSoftKey = nullptr, hCompanyKey = nullptr, hAppKey = nullptr;
    if (::RegOpenKeyEx(HKEY_CURRENT_USER, _T("Software"), 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS)
    {
        DWORD dw;
        if (::RegCreateKeyEx(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                             nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS)
        {
            ::RegCreateKeyEx(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                             nullptr, &hAppKey, &dw);
        }
    }
    // The parent keys can be closed here because an open subkey handle does not depend on them.
    if (hSoftKey != nullptr)
        ::RegCloseKey(hSoftKey);
    if (hCompanyKey != nullptr)
        ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

// The caller closes the returned key. As the section is created when absent, even reading a
// setting leaves an empty section key behind.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dw;
    ::RegCreateKeyEx(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                     &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey == nullptr)
        return ::GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return nDefault;
    DWORD dwValue = 0, dwType = 0, dwCount = sizeof(DWORD);
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)&dwValue, &dwCount);
    ::RegCloseKey(hSecKey);
    // A value of another type or size counts as missing and gives the default. A stored -1 comes
    // back as 0xFFFFFFFF, which is -1 again once converted to int.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
        return (UINT)dwValue;
    return nDefault;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey == nullptr)
    {
        // The longest text, -2147483648, takes 11 characters and a null, so 16 are enough.
        TCHAR text[16];
        wsprintf(text, _T("%d"), nValue);
        return ::WritePrivateProfileString(lpszSection, lpszEntry, text, m_pszProfileName);
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    DWORD dwValue = (DWORD)nValue;
    LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (lpszDefault == nullptr)
        lpszDefault = _T("");
    if (m_pszRegistryKey == nullptr)
    {
        // Grow the buffer until the whole value fits.
        std::vector<TCHAR> buffer(256);
        for (;;)
        {
            DWORD n = ::GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, buffer.data(),
                                                (DWORD)buffer.size(), m_pszProfileName);
            // A truncated value is reported as size - 1 characters, so only a smaller count proves
            // that it fitted. With 256 characters a result of 254 is accepted, while 255 leads to
            // another try with 512.
            if (n < buffer.size() - 1)
                return CString(buffer.data());
            buffer.resize(buffer.size() * 2);
        }
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return CString(lpszDefault);
    CString value;
    DWORD dwType = 0, dwCount = 0;
    // With no buffer given, this call only reports the type and the size in bytes.
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
    {
        // Registry strings may lack their final null, so the buffer is zero filled and one
        // character longer than the data. "abc" stored with its null gives 5 characters.
        std::vector<TCHAR> buffer(dwCount / sizeof(TCHAR) + 1, 0);
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, (LPBYTE)buffer.data(), &dwCount);
        value = buffer.data();
    }
    ::RegCloseKey(hSecKey);
    // Tested again because the second query can fail too, for instance if the value grew after its
    // size was read. The caller then gets the default.
    if (lResult == ERROR_SUCCESS && dwType == REG_SZ)
        return value;
    return CString(lpszDefault);
}

// Null arguments delete, as with WritePrivateProfileString: a null entry removes the section, a
// null value removes the entry. The registry branch reproduces this by hand.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey == nullptr)
        return ::WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    if (lpszEntry == nullptr)
    {
        // No entry: the whole section goes.
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr)
            return FALSE;
        // RegDeleteKey removes a key together with its values but refuses one that has subkeys.
        // Sections written here hold values only.
        LONG lResult = ::RegDeleteKey(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    // The size passed for a string includes its terminating null, so "on" is stored as 3
    // characters.
    LONG lResult;
    if (lpszValue == nullptr)
        lResult = ::RegDeleteValue(hSecKey, lpszEntry);
    else
        lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                  (lstrlen(lpszValue) + 1) * sizeof(TCHAR));
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

// Binary values: REG_BINARY in the registry; in an INI file, two letters
// 'A'..'P' per byte (low nibble first), as text survives the file.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    // On success the caller owns the new[] block in *ppData and must release it with delete[]. On
    // failure the pointer is null and the count 0.
    if (m_pszRegistryKey == nullptr)
    {
        CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
        int nLen = text.GetLength();
        // Each byte takes two letters, so an odd length cannot be valid. An empty block reads back
        // as FALSE, just like a missing entry.
        if (nLen == 0 || (nLen & 1) != 0)
            return FALSE;
        *pBytes = nLen / 2;
        *ppData = new BYTE[*pBytes];
        LPCTSTR p = text;
        // The second letter of each pair is the high nibble. "KF" gives 5 from F and 10 from K,
        // which makes 0x5A.
        for (UINT i = 0; i < *pBytes; ++i)
            (*ppData)[i] = (BYTE)(((p[i * 2 + 1] - 'A') << 4) + (p[i * 2] - 'A'));
        return TRUE;
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    LONG lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    // The block is allocated only for binary data of at least one byte; otherwise *ppData stays
    // null and the test below ends in FALSE.
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY && dwCount > 0)
    {
        *ppData = new BYTE[dwCount];
        *pBytes = dwCount;
        lResult = ::RegQueryValueEx(hSecKey, lpszEntry, nullptr, &dwType, *ppData, &dwCount);
    }
    ::RegCloseKey(hSecKey);
    if (lResult == ERROR_SUCCESS && dwType == REG_BINARY && *ppData != nullptr)
        return TRUE;
    // Reached with a block when the second query failed, and with null when nothing was allocated,
    // which delete[] accepts.
    delete[] *ppData;
    *ppData = nullptr;
    *pBytes = 0;
    return FALSE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey == nullptr)
    {
        // Two letters per byte and a closing null: 3 bytes need 7 characters.
        std::vector<TCHAR> text(nBytes * 2 + 1, 0);
        for (UINT i = 0; i < nBytes; ++i)
        {
            // The low nibble is written first, in the order GetProfileBinary expects. 0x5A becomes
            // K for 10, then F for 5.
            text[i * 2] = (TCHAR)((pData[i] & 0x0F) + 'A');
            text[i * 2 + 1] = (TCHAR)(((pData[i] >> 4) & 0x0F) + 'A');
        }
        return WriteProfileString(lpszSection, lpszEntry, text.data());
    }
    HKEY hSecKey = GetSectionKey(lpszSection);
    if (hSecKey == nullptr)
        return FALSE;
    LONG lResult = ::RegSetValueEx(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hSecKey);
    return lResult == ERROR_SUCCESS;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    if (nMaxMRU != 0)
    {
        // Deleting the old list lets this be called again with another size. With nMaxMRU 0 no
        // list is created, which is why the users of m_pRecentFileList test it for null.
        delete m_pRecentFileList;
        m_pRecentFileList = new CRecentFileList(0, _T("Recent File List"), _T("File%d"), (int)nMaxMRU);
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(_T("Settings"), _T("PreviewPages"), 0);
}

// Writes back the recent files only; the preview page count read at load time is not saved here.
// The registry key should be the same as at load, or the list goes to a different store.
void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList != nullptr)
        m_pRecentFileList->WriteList();
}
