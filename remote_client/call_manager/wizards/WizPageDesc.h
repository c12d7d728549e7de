// The new entry's description, its name in the main list: not empty and
// not one already used (checked on Next and on Back).
#pragma once

#include "EntryWizardPage.h"

class CWizPageDesc : public CEntryWizardPage {
    DECLARE_DYNCREATE(CWizPageDesc)
public:
    CWizPageDesc();

    CString m_strDescription;

    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
