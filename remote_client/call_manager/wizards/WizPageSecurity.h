// Whether the other computer's screen is blanked and its keyboard and mouse locked.
#pragma once

#include "EntryWizardPage.h"

class CWizPageSecurity : public CEntryWizardPage {
    DECLARE_DYNCREATE(CWizPageSecurity)
public:
    CWizPageSecurity();

    int m_nBlankHost;
    int m_nLockHost;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
