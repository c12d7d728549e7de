// The country list of the telephone number pages: TAPI's countries as
// "Name (code)" with the country id as item data, and the current dialing
// location for what the entry lacks. Without TAPI the list stays empty
// and the entry's values stay as they are.
#pragma once

#include "FrameworkWin.h"

class CTapiLines;

class CCountryList {
public:
    CCountryList();
    ~CCountryList();
    CCountryList(const CCountryList&) = delete;
    CCountryList& operator=(const CCountryList&) = delete;

    // Before the page's controls are filled: proposes the location's country
    // and area code where they are missing, fills the list and names the
    // held country (so that the exchange selects it).
    void Fill(HWND hList, DWORD& dwCountryId, CString& strAreaCode, int nMaxAreaCode, CString& strCountry);
    // The selected country's id into dwCountryId; nothing without a selection.
    static void TakeSelection(HWND hList, DWORD& dwCountryId);
    // The list took the focus: once per visit it goes on to the number.
    static void RedirectFocus(CWnd* pPage, BOOL& bRedirect, int nIDPhone);
    // The page's TAPI, or null when it did not initialise.
    CTapiLines* Tapi() const { return m_pTapi; }

private:
    CTapiLines* m_pTapi;
};
