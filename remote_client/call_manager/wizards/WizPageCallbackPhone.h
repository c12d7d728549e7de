// The number the other computer calls back; a blank one is asked for at
// connection time.
#pragma once

#include "WizPhonePage.h"

class CWizPageCallbackPhone : public CWizPhonePage {
    DECLARE_DYNCREATE(CWizPageCallbackPhone)
public:
    CWizPageCallbackPhone();
};
