/*
 * Answers questions that several windows ask about the address book, the communication devices and
 * paths. The description check walks the book registered through SetMainAddressBook, so it finds
 * entries only while an open book is registered. Device listing gathers the modem names first and
 * then passes them with the fixed devices to a callback, which keeps the TAPI part apart and lets
 * the rest build without Windows.
 */
#include "ClientUtilities.h"

#include "AddrBookEntry.h"
#include "AddrBookFile.h"
#include "LogPaths.h"
#include "resources/CallManagerResource.h"

#ifdef _WIN32
#include "TapiLines.h"
#include "WinApp.h"
#include "Wnd.h"
#endif

#include <cstring>

namespace {

// Borrowed, not owned: nothing here closes or deletes it, so whoever registers a book must set
// this to null before destroying it.
CAddrBookFile* g_pMainBook = nullptr;

char FoldAsciiCase(char c)
{
    // Folds a-z only and ignores the locale, so accented letters have to match exactly.
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}

#ifdef _WIN32
DWORD_PTR MainWindowValue()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    return (DWORD_PTR)(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : NULL);
}

std::vector<CString> UsableDataModems()
{
    std::vector<CString> modems;
    CTapiLines lines(MainWindowValue(), AfxGetInstanceHandle(), AfxGetAppName());
    if (lines.Initialize()) {
        for (DWORD device = 0; device < lines.GetDeviceCount(); ++device) {
            char name[260];
            // A line that gives no name is skipped, so a position in the result is not a TAPI
            // device number.
            if (lines.GetDeviceName(device, name, sizeof name))
                modems.push_back(CString(name));
        }
    }
    return modems;
}
#endif

}

#ifdef _WIN32
CString DefaultModemName()
{
    char name[260] = {};
    CTapiLines lines(MainWindowValue(), AfxGetInstanceHandle(), AfxGetAppName());
    if (lines.Initialize())
        lines.GetDeviceName(0, name, sizeof name);
    return CString(name);
}
#endif

void SetMainAddressBook(CAddrBookFile* pBook)
{
    g_pMainBook = pBook;
}

CAddrBookFile* GetMainAddressBook()
{
    return g_pMainBook;
}

bool SameDescription(LPCTSTR a, LPCTSTR b)
{
    if (a == nullptr || b == nullptr)
        return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (FoldAsciiCase(*a) != FoldAsciiCase(*b))
            return false;
    // True only when both strings ended together: "abc" against "abcd" stops with '\0' and 'd' and
    // differs. Null matches nothing, not even another null.
    return *a == *b;
}

BOOL IsDescriptionUsed(LPCTSTR lpszDescription)
{
    if (lpszDescription == nullptr)
        return FALSE;
    CString pseudoEntry;
    pseudoEntry.LoadString(IDS_ADD_NEW_ENTRY);
    // Tested before the book, so the pseudo entry's text is taken even when no book is open.
    if (!pseudoEntry.IsEmpty() && SameDescription(lpszDescription, pseudoEntry))
        return TRUE;
    CAddrBookFile* pBook = GetMainAddressBook();
    if (pBook == nullptr || !pBook->IsOpen())
        return FALSE;
    BOOL bUsed = FALSE;
    AddrBookEntry entry;
    // An entry that cannot be read counts as no match and the walk goes on. One entry object
    // serves all reads and is cleared once after the loop, whether or not a match was found.
    for (DWORD pos = pBook->FirstRecord(); pos != 0 && !bUsed; pos = pBook->NextRecord(pos))
        bUsed = ReadAddrBookEntry(*pBook, pos, entry) && SameDescription(lpszDescription, entry.name);
    ClearEntry(entry);
    return bUsed;
}

void OfferCommDevices(const std::vector<CString>& dataModems, COMMDEVICEPROC pfnCallback, DWORD_PTR dwContext)
{
    if (pfnCallback == nullptr)
        return;
    for (const CString& modem : dataModems)
        pfnCallback(kDeviceModem, modem, dwContext);
    const struct {
        DWORD dwType;
        UINT nNameId;
    } kFixedDevices[] = {
        {kDeviceTcpIp, IDS_DEVICE_TCPIP},       {kDeviceSpx, IDS_DEVICE_SPX},
        {kDeviceDirectCable, IDS_DEVICE_COM1}, {kDeviceDirectCable, IDS_DEVICE_COM2},
        {kDeviceDirectCable, IDS_DEVICE_COM3}, {kDeviceDirectCable, IDS_DEVICE_COM4},
    };
    for (const auto& device : kFixedDevices) {
        CString name;
        if (name.LoadString(device.nNameId) && !name.IsEmpty())
            pfnCallback(device.dwType, name, dwContext);
    }
}

void EnumCommDevices(COMMDEVICEPROC pfnCallback, DWORD_PTR dwContext)
{
    if (pfnCallback == nullptr)
        return;
#ifdef _WIN32
    OfferCommDevices(UsableDataModems(), pfnCallback, dwContext);
#else
    OfferCommDevices(std::vector<CString>(), pfnCallback, dwContext);
#endif
}

void AppendPathComponent(CString& strPath, LPCTSTR lpszName)
{
    if (!strPath.IsEmpty()) {
        const char* last = FindLastBackslash(strPath);
        // Adds a separator only where one is lacking: "C:\A" gains one, "C:\" does not, and an
        // empty path stays relative. A null name still leaves the separator added.
        if (last == nullptr || last[1] != '\0')
            strPath += '\\';
    }
    if (lpszName != nullptr)
        strPath += lpszName;
}

void RemoveLastComponent(CString& strPath)
{
    if (strPath.IsEmpty())
        return;
    const char* last = FindLastBackslash(strPath);
    // The backslash goes too: "C:\A\B" becomes "C:\A", and "C:\A" becomes "C:". A path without a
    // backslash is unchanged.
    if (last != nullptr)
        strPath = strPath.Left((int)(last - (LPCTSTR)strPath));
}
