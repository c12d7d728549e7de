#include "PhoneNumberDlg.h"

#include "SessionDialogsResource.h"
#include "TapiLines.h"

BEGIN_MESSAGE_MAP(CPhoneNumberDlg, CDialog)
    ON_EN_CHANGE(IDC_PHONE_NUMBER, OnPhoneChange)
    ON_CBN_SELCHANGE(IDC_COUNTRY, OnCountryChange)
END_MESSAGE_MAP()

CPhoneNumberDlg::CPhoneNumberDlg(CWnd* pParent)
    : CDialog(IDD_PHONE_NUMBER_PROMPT, pParent), m_dwCountry(0), m_pTapi(nullptr)
{
    CWnd* pMain = AfxGetMainWnd();
    m_pTapi = new CTapiLines((DWORD_PTR)(pMain ? pMain->GetSafeHwnd() : nullptr), AfxGetInstanceHandle(),
                             AfxGetAppName());
    if (!m_pTapi->Initialize()) {
        delete m_pTapi;
        m_pTapi = nullptr;
    }
}

CPhoneNumberDlg::~CPhoneNumberDlg()
{
    delete m_pTapi;
}

void CPhoneNumberDlg::AddCountry(LPCSTR lpszName, DWORD dwCode, DWORD dwId, DWORD_PTR dwContext)
{
    CPhoneNumberDlg* pDlg = reinterpret_cast<CPhoneNumberDlg*>(dwContext);
    CString text;
    text.Format("%s (%lu)", lpszName, (unsigned long)dwCode);
    HWND hList = ::GetDlgItem(pDlg->m_hWnd, IDC_COUNTRY);
    int index = (int)::SendMessage(hList, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)text);
    if (index >= 0)
        ::SendMessage(hList, CB_SETITEMDATA, index, dwId);
    if (dwId == pDlg->m_dwCountry)
        pDlg->m_strCountryName = lpszName;
}

BOOL CPhoneNumberDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pTapi) {
        DWORD dwCountry = 0;
        char area[8] = "";
        if (m_pTapi->GetCurrentLocation(&dwCountry, area, sizeof area)) {
            if (m_dwCountry == 0)
                m_dwCountry = dwCountry;
            if (m_strAreaCode.IsEmpty())
                m_strAreaCode = area;
        }
    }
    HWND hList = ::GetDlgItem(m_hWnd, IDC_COUNTRY);
    ::SendMessage(hList, CB_RESETCONTENT, 0, 0);
    if (m_pTapi)
        m_pTapi->EnumCountries(AddCountry, (DWORD_PTR)this);
    // By the country's identifier: a name that begins another's must not
    // pick the wrong one from the sorted list.
    int nCount = (int)::SendMessage(hList, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < nCount; ++i) {
        if ((DWORD)::SendMessage(hList, CB_GETITEMDATA, i, 0) == m_dwCountry) {
            ::SendMessage(hList, CB_SETCURSEL, i, 0);
            break;
        }
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), !m_strPhone.IsEmpty());
    ::SendDlgItemMessage(m_hWnd, IDC_AREA_CODE, EM_LIMITTEXT, 7, 0);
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
    HWND hList = ::GetDlgItem(m_hWnd, IDC_COUNTRY);
    int nSel = (int)::SendMessage(hList, CB_GETCURSEL, 0, 0);
    if (nSel >= 0)
        m_dwCountry = (DWORD)::SendMessage(hList, CB_GETITEMDATA, nSel, 0);
}
