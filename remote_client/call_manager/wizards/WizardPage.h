// The base of every wizard page: the buttons follow the page's place in
// the sheet, the visit goes into the sheet's history, and Back returns to
// the page shown before. A page skips others by returning a page's dialog
// id from OnWizardNext.
#pragma once

#include "PropertySheet.h"

class CWizardSheet;

class CWizardPage : public CPropertyPage {
    DECLARE_DYNCREATE(CWizardPage)
public:
    explicit CWizardPage(UINT nIDTemplate = 0, UINT nIDCaption = 0);
    ~CWizardPage() override;

    UINT GetPageId() const { return m_nPageId; }
    CWizardSheet* GetWizard() const;

    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    UINT m_nPageId;
    DECLARE_MESSAGE_MAP()
};
