// "Security": blank the other screen, lock its keyboard and mouse, encrypt.
#pragma once

#include "PropertySheet.h"

class CDialDirProp : public CPropertyPage {
    DECLARE_DYNCREATE(CDialDirProp)
public:
    CDialDirProp();

    int m_nBlankHost;
    int m_nLockHost;
    int m_nEncryption;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
