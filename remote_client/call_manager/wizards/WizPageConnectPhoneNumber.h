// The telephone number to call: not empty (checked on Next and on Finish).
#pragma once

#include "WizPhonePage.h"

class CWizPageConnectPhoneNumber : public CWizPhonePage {
    DECLARE_DYNCREATE(CWizPageConnectPhoneNumber)
public:
    CWizPageConnectPhoneNumber();

protected:
    BOOL CheckAddress(BOOL bFinish) override;
};
