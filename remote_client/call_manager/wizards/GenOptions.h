// "General": this computer's name, full screen and scaling on connecting,
// and where Windows shortcut keys go.
#pragma once

#include "PropertySheet.h"

class CGenOptions : public CPropertyPage {
    DECLARE_DYNCREATE(CGenOptions)
public:
    CGenOptions();

    CString m_strComputerName;
    int m_nFullScreen;
    int m_nScale;
    int m_nShortcutKeys;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
