/*
 * Exchanges the callback settings with the dialog and keeps its controls in step with the choices.
 * Clicks lead to UpdateControls, which reads the page into the members and derives from them what
 * is enabled and shown. The modem, country id and TCP port are not part of the data exchange;
 * OnCommand updates them as the user acts.
 */
#include "CallbackProp.h"

#include "AddrBookEntry.h"
#include "ClientUtilities.h"
#include "DialDirDevice.h"
#include "EntryPageRules.h"
#include "WizTcpAddressPage.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCallbackProp, CPropertyPage)

namespace {

// Called for each device found; the context carries the combo box handle, and devices other than
// modems are skipped.
void AddModem(DWORD dwDeviceType, LPCTSTR lpszName, DWORD_PTR dwContext)
{
    if (dwDeviceType == kDeviceModem)
        ::SendMessage((HWND)dwContext, CB_ADDSTRING, 0, (LPARAM)lpszName);
}

// With nothing selected CB_GETCURSEL gives -1, and the result is an empty string.
CString SelectedText(HWND hList)
{
    CString text;
    LRESULT nItem = ::SendMessage(hList, CB_GETCURSEL, 0, 0);
    if (nItem >= 0) {
        LRESULT cch = ::SendMessage(hList, CB_GETLBTEXTLEN, nItem, 0);
        ::SendMessage(hList, CB_GETLBTEXT, nItem, (LPARAM)text.GetBuffer((int)cch + 1));
        text.ReleaseBuffer();
    }
    return text;
}

} // namespace

// -1 leaves a radio group with no button chosen.
CCallbackProp::CCallbackProp()
    : CPropertyPage(IDD_CALLBACK_PROP), m_dwCountryId(0), m_nRequest(0), m_nPrompt(-1), m_nVia(-1), m_nTimeout(0),
      m_nTcpPort(kDefaultTcpPort)
{
}

void CCallbackProp::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CALLBACK_REQUEST, m_nRequest);
    // The entry keeps 16 bits: the wizard's bound, not a silent cut.
    DDX_Text(pDX, IDC_CALLBACK_TIMEOUT, m_nTimeout);
    DDV_MinMaxInt(pDX, m_nTimeout, 0, 999);
    DDX_Radio(pDX, IDC_CALLBACK_PROMPT_EACH, m_nPrompt);
    DDX_Radio(pDX, IDC_CALLBACK_VIA_MODEM, m_nVia);
    DDX_CBString(pDX, IDC_COUNTRY, m_strCountry);
    DDX_Text(pDX, IDC_AREA_CODE, m_strAreaCode);
    DDV_MaxChars(pDX, m_strAreaCode, 7);
    DDX_Text(pDX, IDC_PHONE, m_strPhone);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strNetworkAddress);
    DDV_MaxChars(pDX, m_strNetworkAddress, 127);
}

// The lists must be filled before anything can be selected in them. The base class has already
// exchanged data with the empty lists, hence the second UpdateData(FALSE) below.
BOOL CCallbackProp::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    HWND hModems = ::GetDlgItem(m_hWnd, IDC_CALLBACK_MODEM);
    EnumCommDevices(AddModem, (DWORD_PTR)hModems);
    m_countries.Fill(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_dwCountryId, m_strAreaCode, 7, m_strCountry);
    // -1 searches from the top of the list.
    LRESULT nModem = ::SendMessage(hModems, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)m_strModem);
    if (m_strModem.IsEmpty() || nModem < 0)
        nModem = 0;
    ::SendMessage(hModems, CB_SETCURSEL, (WPARAM)nModem, 0);
    // Read back because a missing or unknown modem falls to the first in the list; with no modems
    // at all the name becomes empty.
    m_strModem = SelectedText(hModems);
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

BOOL CCallbackProp::OnSetActive()
{
    BOOL bResult = CPropertyPage::OnSetActive();
    // Members go to the controls first, since UpdateControls reads the controls back and would
    // otherwise overwrite values set while the page was inactive.
    UpdateData(FALSE);
    UpdateControls();
    return bResult;
}

void CCallbackProp::UpdateControls()
{
    // A failed check leaves the controls as they were: a timeout of 1000 breaks the 0 to 999
    // bound, so nothing is switched until it is corrected.
    if (!UpdateData(TRUE))
        return;
    CallbackControls states = CallbackControlStates(m_nRequest != 0, m_nPrompt, m_nVia);
    // A control absent from the enabled set is disabled, so earlier choices leave nothing behind.
    for (int nID : CallbackChoiceControls())
        ::EnableWindow(::GetDlgItem(m_hWnd, nID), states.enabled.count(nID) != 0);
    ShowControlSet(m_hWnd, CallbackChoiceControls(), states.shown);
}

BOOL CCallbackProp::OnCommand(WPARAM wParam, LPARAM lParam)
{
    WORD nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nCode == BN_CLICKED) {
        switch (nID) {
        case IDC_CALLBACK_REQUEST:
        case IDC_CALLBACK_PROMPT_EACH:
        case IDC_CALLBACK_ALWAYS:
        case IDC_CALLBACK_VIA_MODEM:
        case IDC_CALLBACK_VIA_TCP:
        case IDC_CALLBACK_VIA_SPX:
            UpdateControls();
            return TRUE;
        case IDC_CALLBACK_ADVANCED:
            // Works on the member directly, so a later UpdateData does not disturb the port.
            EditTcpPort(m_nTcpPort);
            return TRUE;
        }
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_CALLBACK_MODEM) {
        m_strModem = SelectedText((HWND)lParam);
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_COUNTRY) {
        CCountryList::TakeSelection((HWND)lParam, m_dwCountryId);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
