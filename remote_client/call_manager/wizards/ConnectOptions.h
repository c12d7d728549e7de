// "Connect Attempts": redial attempts and delay (0-999) and the network
// search time (not negative; its spin button moves in 0-999).
#pragma once

#include "PropertySheet.h"

class CConnectOptions : public CPropertyPage {
    DECLARE_DYNCREATE(CConnectOptions)
public:
    CConnectOptions();

    int m_nRedialAttempts;
    int m_nRedialDelay;
    int m_nSearchTime;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
