// A telephone number page: the country list, the area code and the number.
// Each time the page is entered the cursor goes to the number, not to the
// country list that is first in the tab order.
#pragma once

#include "CountryList.h"
#include "WizAddressPage.h"

class CWizPhonePage : public CWizAddressPage {
    DECLARE_DYNAMIC(CWizPhonePage)
public:
    CWizPhonePage(UINT nIDTemplate, UINT nNextPage, BOOL bOffersFinish);

    BOOL OnKillActive() override;
    BOOL OnWizardFinish() override;

    CString m_strCountry;
    CString m_strAreaCode;
    CString m_strPhone;
    DWORD m_dwCountryId;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CCountryList m_countries;
    BOOL m_bRedirectFocus;
};
