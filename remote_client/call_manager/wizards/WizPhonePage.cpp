/*
 * Exchanges the country, area code and number, and tracks the selected country's id. The country
 * list is filled before the base class sets up the dialog. One flag, set at opening and after each
 * successful leave or finish, governs whether focus on the country list is passed to the number.
 */
#include "WizPhonePage.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNAMIC(CWizPhonePage, CWizAddressPage)

CWizPhonePage::CWizPhonePage(UINT nIDTemplate, UINT nNextPage, BOOL bOffersFinish)
    : CWizAddressPage(nIDTemplate, nNextPage, bOffersFinish), m_dwCountryId(0), m_bRedirectFocus(FALSE)
{
}

BOOL CWizPhonePage::OnKillActive()
{
    if (!CWizAddressPage::OnKillActive())
        return FALSE;
    // Set only after the base class lets the page go, ready for the next visit.
    m_bRedirectFocus = TRUE;
    return TRUE;
}

BOOL CWizPhonePage::OnWizardFinish()
{
    if (!CWizAddressPage::OnWizardFinish())
        return FALSE;
    m_bRedirectFocus = TRUE;
    return TRUE;
}

void CWizPhonePage::DoDataExchange(CDataExchange* pDX)
{
    CWizAddressPage::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_COUNTRY, m_strCountry);
    DDX_Text(pDX, IDC_AREA_CODE, m_strAreaCode);
    DDV_MaxChars(pDX, m_strAreaCode, 7);
    DDX_Text(pDX, IDC_PHONE, m_strPhone);
    DDV_MaxChars(pDX, m_strPhone, 256);
}

BOOL CWizPhonePage::OnInitDialog()
{
    m_countries.Fill(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_dwCountryId, m_strAreaCode, 31, m_strCountry);
    // Cut to the limit that DoDataExchange checks: a stored code of 9 characters keeps its first
    // 7.
    if (m_strAreaCode.GetLength() > 7)
        m_strAreaCode = m_strAreaCode.Left(7);
    m_bRedirectFocus = TRUE;
    return CWizAddressPage::OnInitDialog();
}

BOOL CWizPhonePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_COUNTRY) {
        // The high word is the notification code, and lParam is the combo box's window handle.
        if (HIWORD(wParam) == CBN_SELCHANGE)
            CCountryList::TakeSelection((HWND)lParam, m_dwCountryId);
        else if (HIWORD(wParam) == CBN_SETFOCUS)
            CCountryList::RedirectFocus(this, m_bRedirectFocus, IDC_PHONE);
    }
    // Country notifications go on to the base class too.
    return CWizAddressPage::OnCommand(wParam, lParam);
}
