/*
 * Asks for a country, area code and phone number, and keeps the answers in public members that a
 * caller can fill beforehand and read afterwards. Opening the dialog fills blanks from the current
 * TAPI location before the controls are loaded. After that the two change handlers copy edits back
 * at once, and OK stays disabled while the phone number is empty.
 */
#include "PhoneNumberDlg.h"

#include "SessionDialogsResource.h"
#include "TapiCountryList.h"
#include "TapiLines.h"

BEGIN_MESSAGE_MAP(CPhoneNumberDlg, CDialog)
    ON_EN_CHANGE(IDC_PHONE_NUMBER, OnPhoneChange)
    ON_CBN_SELCHANGE(IDC_COUNTRY, OnCountryChange)
END_MESSAGE_MAP()

CPhoneNumberDlg::CPhoneNumberDlg(CWnd* pParent)
    : CDialog(IDD_PHONE_NUMBER_PROMPT, pParent), m_dwCountry(0), m_pTapi(CreateDialogTapi())
{
}

CPhoneNumberDlg::~CPhoneNumberDlg()
{
    delete m_pTapi;
}

BOOL CPhoneNumberDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pTapi) {
        DWORD dwCountry = 0;
        char area[8] = "";
        if (m_pTapi->GetCurrentLocation(&dwCountry, area, sizeof area)) {
            // Zero and an empty string mean unset, so values given before the dialog opens win
            // over the location's.
            if (m_dwCountry == 0)
                m_dwCountry = dwCountry;
            if (m_strAreaCode.IsEmpty())
                m_strAreaCode = area;
        }
    }
    // By the country's identifier: a name that begins another's must not
    // pick the wrong one from the sorted list.
    FillCountryList(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_pTapi, m_dwCountry);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strPhone.IsEmpty());
    ::SendDlgItemMessage(m_hWnd, IDC_AREA_CODE, EM_LIMITTEXT, 7, 0);
    // Copies the members into the edit controls, so it has to follow the defaults above.
    UpdateData(FALSE);
    return TRUE;
}

void CPhoneNumberDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_AREA_CODE, m_strAreaCode);
    DDV_MaxChars(pDX, m_strAreaCode, 7);
    DDX_Text(pDX, IDC_PHONE_NUMBER, m_strPhone);
}

void CPhoneNumberDlg::OnPhoneChange()
{
    UpdateData(TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strPhone.IsEmpty());
}

void CPhoneNumberDlg::OnCountryChange()
{
    m_dwCountry = SelectedCountry(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_dwCountry);
}
