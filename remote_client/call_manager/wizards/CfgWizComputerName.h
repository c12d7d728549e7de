// The name this computer goes by while connected (at most 127 characters;
// empty is accepted).
#pragma once

#include "WizardPage.h"

class CCfgWizComputerName : public CWizardPage {
    DECLARE_DYNCREATE(CCfgWizComputerName)
public:
    CCfgWizComputerName();

    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
