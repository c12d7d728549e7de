// Logon ID and password for the other computer, the password typed twice.
// Enter moves from the ID to the password and on to the confirmation.
#pragma once

#include "EntryWizardPage.h"

class CWizPageLogon : public CEntryWizardPage {
    DECLARE_DYNCREATE(CWizPageLogon)
public:
    CWizPageLogon();

    CString m_strLogonId;
    CString m_strPassword;
    CString m_strConfirm;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    BOOL m_bInitialized;
};
