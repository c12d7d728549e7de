// "TCP/IP Port": keep the default port 5414 or give another from 1 to 65535.
// The caller sets m_nPort (0 for the default), runs the dialog modally and,
// on OK, takes m_nPort back when it is not 0.
#pragma once

#include "FrameworkWin.h"

class CTcpPortDlg : public CDialog
{
public:
    CTcpPortDlg();
    ~CTcpPortDlg() override;

    CStatic m_wndDefaultPort;
    CEdit m_wndPort;
    UINT m_nPort;
    int m_nChoice;        // 0 the default port, 1 the one in the edit
    UINT m_nDefaultPort;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateControls();
    void OnUseDefault();
    void OnSpecify();
    DECLARE_MESSAGE_MAP()
};
