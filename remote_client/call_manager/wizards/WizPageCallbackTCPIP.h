// The address the other computer calls back over TCP/IP; a blank one is
// accepted.
#pragma once

#include "WizTcpAddressPage.h"

class CWizPageCallbackTCPIP : public CWizTcpAddressPage {
    DECLARE_DYNCREATE(CWizPageCallbackTCPIP)
public:
    CWizPageCallbackTCPIP();
};
