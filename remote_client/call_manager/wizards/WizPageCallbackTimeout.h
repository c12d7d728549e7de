// How long to wait for the call back: whole seconds, 0 to 999.
#pragma once

#include "EntryWizardPage.h"

class CWizPageCallbackTimeout : public CEntryWizardPage {
    DECLARE_DYNCREATE(CWizPageCallbackTimeout)
public:
    CWizPageCallbackTimeout();

    int m_nTimeout;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
