// "Logon": the entry's logon ID and password (greyed on the default
// settings, which keep none) and its logging choices. The page is not left
// while the confirmation differs from the password.
#pragma once

#include "PropertySheet.h"

class CLoginOptionsProp : public CPropertyPage {
    DECLARE_DYNCREATE(CLoginOptionsProp)
public:
    CLoginOptionsProp();

    int m_bEditable;
    CString m_strLogonId;
    CString m_strPassword;
    CString m_strConfirm;
    int m_nLogTransfers;
    int m_nLogConnections;

    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
