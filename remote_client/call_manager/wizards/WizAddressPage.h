// A page where an address is entered. The four of the connection itself
// (telephone number, TCP/IP, SPX, direct cable settings) offer Finish from
// there to the end of the wizard; leaving one by Back takes the offer back
// from the earlier pages. The address is checked on Next and on Finish, not
// on Back. The callback address pages share the fields but not the offer.
#pragma once

#include "EntryWizardPage.h"

class CWizAddressPage : public CEntryWizardPage {
    DECLARE_DYNAMIC(CWizAddressPage)
public:
    CWizAddressPage(UINT nIDTemplate, UINT nNextPage, BOOL bOffersFinish);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

protected:
    // Reads the controls and checks them; FALSE keeps the page.
    virtual BOOL CheckAddress(BOOL bFinish);

    BOOL m_bLeftByNext;
    UINT m_nNextPage;
    BOOL m_bOffersFinish;
};
