// The base of the address entry wizard's pages that hold more than one
// radio group: Finish pressed on such a page reads (and checks) its
// controls, since Finish does not take the page through its leave.
#pragma once

#include "WizardPage.h"

class CEntryWizardPage : public CWizardPage {
    DECLARE_DYNAMIC(CEntryWizardPage)
public:
    explicit CEntryWizardPage(UINT nIDTemplate) : CWizardPage(nIDTemplate) {}
    BOOL OnWizardFinish() override;

protected:
    // Puts the focus into a field and selects its text.
    void FocusField(int nID);
};
