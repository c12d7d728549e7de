/*
 * Lets the user choose whether to wait for a callback and by which device, and collects the number
 * or address it needs. OnInitDialog fills gaps from the telephony location, loads the lists and
 * shows the members; OnUpdateControls then shows and enables the fields from the state of the
 * buttons. OnOK reads the members back and refuses a blank phone number or address. Host mode 2
 * forces the callback throughout.
 */
#include "CallbackOptionsDlg.h"

#include "SessionDialogsResource.h"
#include "TapiCountryList.h"
#include "TapiLines.h"

// Shared by every dialog of this class; while it is null the Advanced button stays disabled.
CCallbackOptionsDlg::PortEditor CCallbackOptionsDlg::s_pfnPortEditor = nullptr;

BEGIN_MESSAGE_MAP(CCallbackOptionsDlg, CDialog)
    ON_BN_CLICKED(IDC_WAIT_FOR_CALLBACK, OnUpdateControls)
    ON_BN_CLICKED(IDC_VIA_MODEM, OnUpdateControls)
    ON_BN_CLICKED(IDC_VIA_TCP, OnUpdateControls)
    ON_BN_CLICKED(IDC_VIA_SPX, OnUpdateControls)
    ON_CBN_SELCHANGE(IDC_COUNTRY, OnCountryChange)
    ON_CBN_SELCHANGE(IDC_MODEM, OnModemChange)
    ON_BN_CLICKED(IDC_ADVANCED, OnAdvanced)
END_MESSAGE_MAP()

CCallbackOptionsDlg::CCallbackOptionsDlg(CWnd* pParent)
    : CDialog(IDD_CALLBACK_OPTIONS, pParent), m_bWait(FALSE), m_nDevice(-1), m_nHostMode(0), m_dwCountryId(0),
      m_dwPort(0), m_pTapi(CreateDialogTapi())
{
}

CCallbackOptionsDlg::~CCallbackOptionsDlg()
{
    delete m_pTapi;
}

BOOL CCallbackOptionsDlg::OnInitDialog()
{
    // This comes before the base call, whose data exchange puts the members into the controls.
    // Values the caller has set are kept; only an empty area code or a zero country is filled in.
    if (m_pTapi && (m_strAreaCode.IsEmpty() || m_dwCountryId == 0)) {
        DWORD dwCountry = 0;
        char area[32] = "";
        if (m_pTapi->GetCurrentLocation(&dwCountry, area, sizeof area)) {
            if (m_strAreaCode.IsEmpty())
                m_strAreaCode = area;
            if (m_dwCountryId == 0)
                m_dwCountryId = dwCountry;
        }
    }
    CDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, IDC_AREA_CODE, EM_LIMITTEXT, 7, 0);
    HWND hModems = ::GetDlgItem(m_hWnd, IDC_MODEM);
    if (m_pTapi) {
        // The data-modem lines, as the device list offers them.
        for (DWORD i = 0; i < m_pTapi->GetDeviceCount(); ++i) {
            char name[256];
            if (m_pTapi->GetDeviceName(i, name, sizeof name))
                ::SendMessage(hModems, CB_ADDSTRING, 0, (LPARAM)name);
        }
    }
    FillCountryList(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_pTapi, m_dwCountryId);
    // A modem name that is not in the list falls back to the first entry.
    int nModem = (int)::SendMessage(hModems, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)m_strModem);
    ::SendMessage(hModems, CB_SETCURSEL, nModem >= 0 ? nModem : 0, 0);
    if (m_nHostMode == 2) {
        m_bWait = TRUE;  // the host requires the callback: it cannot be declined
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_WAIT_FOR_CALLBACK), SW_HIDE);
    }
    if (m_nDevice < 0)
        m_nDevice = kViaModem;
    // The base call has already filled the controls, but m_bWait and m_nDevice may have changed
    // since. OnUpdateControls reads the buttons, so it has to come after.
    UpdateData(FALSE);
    OnUpdateControls();
    return TRUE;
}

void CCallbackOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_WAIT_FOR_CALLBACK, m_bWait);
    // m_nDevice is the position of the chosen button in its group, so the kVia values must follow
    // the order of the buttons.
    DDX_Radio(pDX, IDC_VIA_MODEM, m_nDevice);
    DDX_Text(pDX, IDC_AREA_CODE, m_strAreaCode);
    DDX_Text(pDX, IDC_PHONE_NUMBER, m_strPhone);
    DDX_Text(pDX, IDC_ADDRESS, m_strAddress);
    DDX_CBString(pDX, IDC_COUNTRY, m_strCountry);
}

void CCallbackOptionsDlg::Show(int nId, BOOL bVisible, BOOL bEnabled)
{
    HWND hCtrl = ::GetDlgItem(m_hWnd, nId);
    ::ShowWindow(hCtrl, bVisible ? SW_SHOW : SW_HIDE);
    ::EnableWindow(hCtrl, bVisible && bEnabled);
}

void CCallbackOptionsDlg::OnUpdateControls()
{
    BOOL bWait = m_nHostMode == 2 || IsDlgButtonChecked(IDC_WAIT_FOR_CALLBACK);
    int nDevice = IsDlgButtonChecked(IDC_VIA_TCP) ? kViaTcp : IsDlgButtonChecked(IDC_VIA_SPX) ? kViaSpx : kViaModem;
    for (int id : {IDC_CALLBACK_VIA_LABEL, IDC_VIA_MODEM, IDC_VIA_TCP, IDC_VIA_SPX})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), bWait);
    for (int id : {IDC_MODEM_LABEL, IDC_MODEM, IDC_COUNTRY_LABEL, IDC_COUNTRY, IDC_AREA_CODE_LABEL, IDC_AREA_CODE,
                   IDC_PHONE_LABEL, IDC_PHONE_NUMBER})
        Show(id, nDevice == kViaModem, bWait);
    for (int id : {IDC_ADDRESS_LABEL, IDC_ADDRESS})
        Show(id, nDevice == kViaTcp, bWait);
    Show(IDC_ADVANCED, nDevice == kViaTcp, bWait && s_pfnPortEditor != nullptr);
    Show(IDC_COMPUTER_NAME_LABEL, FALSE, FALSE);
}

void CCallbackOptionsDlg::OnCountryChange()
{
    m_dwCountryId = SelectedCountry(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_dwCountryId);
}

void CCallbackOptionsDlg::OnModemChange()
{
    HWND hModems = ::GetDlgItem(m_hWnd, IDC_MODEM);
    int nSel = (int)::SendMessage(hModems, CB_GETCURSEL, 0, 0);
    m_strModem.Empty();
    if (nSel >= 0) {
        char name[256] = "";
        // The length leaves out the terminator, so up to 255 characters fit; a longer name leaves
        // m_strModem empty.
        if (::SendMessage(hModems, CB_GETLBTEXTLEN, nSel, 0) < (LRESULT)sizeof name)
            ::SendMessage(hModems, CB_GETLBTEXT, nSel, (LPARAM)name);
        m_strModem = name;
    }
}

void CCallbackOptionsDlg::OnAdvanced()
{
    // The editor works on a copy, so a cancelled edit cannot change the port.
    DWORD dwPort = m_dwPort;
    if (s_pfnPortEditor && s_pfnPortEditor(this, &dwPort))
        m_dwPort = dwPort;
}

BOOL CCallbackOptionsDlg::RefuseBlank(const CString& strValue, UINT nTextId, int nFocusId)
{
    // Trims a copy, so spaces alone count as blank while the value itself stays as typed.
    CString trimmed = strValue;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (!trimmed.IsEmpty())
        return FALSE;
    AfxMessageBox(nTextId, MB_OK | MB_ICONSTOP);
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)::GetDlgItem(m_hWnd, nFocusId), TRUE);
    return TRUE;
}

void CCallbackOptionsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nHostMode == 2)
        m_bWait = TRUE;
    if (m_bWait) {
        if (m_nDevice == kViaModem && RefuseBlank(m_strPhone, IDS_ENTER_CALLBACK_PHONE, IDC_PHONE_NUMBER))
            return;
        if (m_nDevice == kViaTcp && RefuseBlank(m_strAddress, IDS_ENTER_CALLBACK_ADDRESS, IDC_ADDRESS))
            return;
    }
    // UpdateData has already run, so the dialog is ended here without CDialog::OnOK, which would
    // repeat it.
    EndDialog(IDOK);
}
