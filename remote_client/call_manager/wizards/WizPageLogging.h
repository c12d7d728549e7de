// Whether connections and file transfers go into the activity log.
#pragma once

#include "EntryWizardPage.h"

class CWizPageLogging : public CEntryWizardPage {
    DECLARE_DYNCREATE(CWizPageLogging)
public:
    CWizPageLogging();

    int m_nLogConnections;
    int m_nLogTransfers;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
