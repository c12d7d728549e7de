/*
 * Fills a combo box from TAPI's country list through a callback, and reads or sets the selection
 * by the identifier stored as item data, so the order of the items does not matter.
 */
#include "TapiCountryList.h"

#include "TapiLines.h"

namespace {

void AddCountry(LPCSTR lpszName, DWORD dwCode, DWORD dwId, DWORD_PTR dwContext)
{
    HWND hList = reinterpret_cast<HWND>(dwContext);
    CString text;
    text.Format("%s (%lu)", lpszName, (unsigned long)dwCode);
    int index = (int)::SendMessage(hList, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)text);
    // A negative index means the box refused the item, and there is nothing to attach the
    // identifier to.
    if (index >= 0)
        ::SendMessage(hList, CB_SETITEMDATA, index, dwId);
}

} // namespace

CTapiLines* CreateDialogTapi()
{
    CWnd* pMain = AfxGetMainWnd();
    CTapiLines* pTapi = new CTapiLines((DWORD_PTR)(pMain ? pMain->GetSafeHwnd() : nullptr), AfxGetInstanceHandle(),
                                       AfxGetAppName());
    if (!pTapi->Initialize()) {
        // The caller then gets null, which FillCountryList accepts by leaving the list empty. A
        // non-null result belongs to the caller.
        delete pTapi;
        return nullptr;
    }
    return pTapi;
}

void FillCountryList(HWND hList, CTapiLines* pTapi, DWORD dwCountryId)
{
    ::SendMessage(hList, CB_RESETCONTENT, 0, 0);
    if (pTapi)
        pTapi->EnumCountries(AddCountry, (DWORD_PTR)hList);
    int nCount = (int)::SendMessage(hList, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i) {
        if ((DWORD)::SendMessage(hList, CB_GETITEMDATA, i, 0) == dwCountryId) {
            ::SendMessage(hList, CB_SETCURSEL, i, 0);
            break;
        }
    }
}

DWORD SelectedCountry(HWND hList, DWORD dwDefault)
{
    int nSel = (int)::SendMessage(hList, CB_GETCURSEL, 0, 0);
    return nSel >= 0 ? (DWORD)::SendMessage(hList, CB_GETITEMDATA, nSel, 0) : dwDefault;
}
