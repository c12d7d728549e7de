/*
 * Fills a country combo box from TAPI and supplies the missing parts of a telephone number from
 * the current dialing location. The TAPI object is made once per list and shared with the page
 * through Tapi().
 */
#include "CountryList.h"

#include "TapiLines.h"

namespace {

// What AddCountry needs on each call, passed through the enumeration as a DWORD_PTR.
struct FillContext {
    HWND hList;
    DWORD dwCountryId;
    CString* pCountry;
};

void AddCountry(LPCSTR lpszName, DWORD dwCode, DWORD dwCountryId, DWORD_PTR dwContext)
{
    FillContext* pContext = (FillContext*)dwContext;
    char text[300];
    // _snprintf writes no terminator when the text fills the buffer, hence the next line.
    _snprintf(text, sizeof text, "%s (%lu)", lpszName, (unsigned long)dwCode);
    text[sizeof text - 1] = '\0';
    LRESULT nItem = ::SendMessageA(pContext->hList, CB_ADDSTRING, 0, (LPARAM)text);
    // Uses the index the combo box returned, as a sorted list may insert anywhere; a negative one
    // means the item was not added.
    if (nItem >= 0)
        ::SendMessage(pContext->hList, CB_SETITEMDATA, (WPARAM)nItem, (LPARAM)dwCountryId);
    // Hands back the bare name, without the code shown in the list.
    if (dwCountryId == pContext->dwCountryId)
        *pContext->pCountry = lpszName;
}

} // namespace

CCountryList::CCountryList()
{
    CWnd* pMain = AfxGetMainWnd();
    m_pTapi = new CTapiLines((DWORD_PTR)(pMain != nullptr ? pMain->m_hWnd : NULL), AfxGetInstanceHandle(), AfxGetAppName());
    // Failure is recorded as a null pointer, which Fill and Tapi's callers test.
    if (!m_pTapi->Initialize()) {
        delete m_pTapi;
        m_pTapi = nullptr;
    }
}

CCountryList::~CCountryList()
{
    delete m_pTapi;
}

void CCountryList::Fill(HWND hList, DWORD& dwCountryId, CString& strAreaCode, int nMaxAreaCode, CString& strCountry)
{
    if (m_pTapi == nullptr)
        return;
    char areaCode[32] = "";
    DWORD dwLocationCountry = 0;
    // Asks only for what is missing; a null pointer stands for a part the entry already has.
    m_pTapi->GetCurrentLocation(dwCountryId == 0 ? &dwLocationCountry : nullptr,
                                strAreaCode.IsEmpty() ? areaCode : nullptr, sizeof areaCode);
    if (dwCountryId == 0)
        dwCountryId = dwLocationCountry;
    if (strAreaCode.IsEmpty()) {
        strAreaCode = areaCode;
        // Cuts only the proposed code; one that came with the entry is not shortened here.
        if (strAreaCode.GetLength() > nMaxAreaCode)
            strAreaCode = strAreaCode.Left(nMaxAreaCode);
    }
    ::SendMessage(hList, CB_RESETCONTENT, 0, 0);
    // Built after the country id is settled, so that a proposed country is found by AddCountry as
    // well.
    FillContext context = {hList, dwCountryId, &strCountry};
    m_pTapi->EnumCountries(AddCountry, (DWORD_PTR)&context);
}

void CCountryList::TakeSelection(HWND hList, DWORD& dwCountryId)
{
    LRESULT nItem = ::SendMessage(hList, CB_GETCURSEL, 0, 0);
    if (nItem >= 0)
        dwCountryId = (DWORD)::SendMessage(hList, CB_GETITEMDATA, (WPARAM)nItem, 0);
}

void CCountryList::RedirectFocus(CWnd* pPage, BOOL& bRedirect, int nIDPhone)
{
    if (!bRedirect)
        return;
    // Cleared first, so the focus can return to the list later without being sent away again.
    bRedirect = FALSE;
    HWND hPhone = ::GetDlgItem(pPage->GetSafeHwnd(), nIDPhone);
    // Posted rather than sent, so the focus moves only after the current focus change is finished.
    // TRUE says that wParam is a window handle.
    if (hPhone != NULL)
        ::PostMessage(pPage->GetSafeHwnd(), WM_NEXTDLGCTL, (WPARAM)hPhone, TRUE);
}
