// The few Telephony API (version 1.4) calls the client needs: the modems it
// can offer (data-modem lines that can make calls), their configuration
// dialogs and stored configuration, the country list and the current
// dialing location. Each window that needs it makes its own instance,
// initialises it and deletes it; the dialling itself is the modem link
// driver's.
//
// TAPI's variable-size results are fetched into a block that grows to the
// size TAPI asks for; every size and offset in a result is checked against
// the block before anything is read from it.
#pragma once

#ifndef TAPI_CURRENT_VERSION
#define TAPI_CURRENT_VERSION 0x00010004
#endif
#include <windows.h>
#include <tapi.h>

// The TAPI entries CTapiLines calls; tests put a fake in their place.
struct TapiFunctions {
    LONG(WINAPI* lineInitialize)(LPHLINEAPP, HINSTANCE, LINECALLBACK, LPCSTR, LPDWORD);
    LONG(WINAPI* lineShutdown)(HLINEAPP);
    LONG(WINAPI* lineNegotiateAPIVersion)(HLINEAPP, DWORD, DWORD, DWORD, LPDWORD, LPLINEEXTENSIONID);
    LONG(WINAPI* lineGetDevCaps)(HLINEAPP, DWORD, DWORD, DWORD, LPLINEDEVCAPS);
    LONG(WINAPI* lineGetDevConfig)(DWORD, LPVARSTRING, LPCSTR);
    LONG(WINAPI* lineConfigDialog)(DWORD, HWND, LPCSTR);
    LONG(WINAPI* lineConfigDialogEdit)(DWORD, HWND, LPCSTR, LPVOID, DWORD, LPVARSTRING);
    LONG(WINAPI* lineGetCountry)(DWORD, DWORD, LPLINECOUNTRYLIST);
    LONG(WINAPI* lineGetTranslateCaps)(HLINEAPP, DWORD, LPLINETRANSLATECAPS);
    LONG(WINAPI* lineTranslateDialog)(HLINEAPP, DWORD, DWORD, HWND, LPCSTR);
};

class CTapiLines
{
public:
    enum : DWORD { kApiVersion = 0x00010004 };
    typedef void (*COUNTRYPROC)(LPCSTR lpszName, DWORD dwCountryCode, DWORD dwCountryId, DWORD_PTR dwContext);

    CTapiLines(DWORD_PTR dwOwner, HINSTANCE hInstance, LPCSTR lpszAppName);
    ~CTapiLines();
    CTapiLines(const CTapiLines&) = delete;
    CTapiLines& operator=(const CTapiLines&) = delete;

    BOOL Initialize();
    void Shutdown();
    DWORD GetDeviceCount() const { return m_dwNumDevs; }
    // The line's name when it is a usable data modem; else 0 and "".
    BOOL GetDeviceName(DWORD dwDevice, LPSTR lpszName, int nSize);
    BOOL ConfigDialog(LPCSTR lpszDevice, HWND hwndOwner, LPVOID lpConfig, DWORD dwSize);
    BOOL GetDevConfig(LPCSTR lpszDevice, LPVOID lpConfig, DWORD dwSize);
    BOOL EnumCountries(COUNTRYPROC pfnCallback, DWORD_PTR dwContext);
    BOOL GetCurrentLocation(DWORD* pdwCountryId, LPSTR lpszAreaCode, int nSize);
    BOOL TranslateDialog(HWND hwndOwner);

    static void CALLBACK smLineCallbackFunc(DWORD hDevice, DWORD dwMessage, DWORD_PTR dwInstance,
                                            DWORD_PTR dwParam1, DWORD_PTR dwParam2, DWORD_PTR dwParam3);

    // Null puts the system's TAPI back.
    static void SetFunctions(const TapiFunctions* pFunctions);

private:
    // The index of the first usable line with exactly that name, or -1.
    LONG FindDevice(LPCSTR lpszDevice);

    DWORD m_bInitialized;
    DWORD_PTR m_dwOwner;
    HINSTANCE m_hInstance;
    char m_szAppName[260];
    HLINEAPP m_hLineApp;
    DWORD m_dwNumDevs;
};
