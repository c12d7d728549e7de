// The modal "Callback Options" dialog: whether to wait for the host's call
// back and by which device (a modem with country, area code and number,
// TCP/IP with an address and a port, or SPX). The caller sets the fields,
// runs it and reads them back on OK.
#pragma once

#include "FrameworkWin.h"

class CTapiLines;

class CCallbackOptionsDlg : public CDialog
{
public:
    enum { kViaModem = 0, kViaTcp = 1, kViaSpx = 2 };

    explicit CCallbackOptionsDlg(CWnd* pParent = nullptr);
    ~CCallbackOptionsDlg() override;

    int m_bWait;
    int m_nDevice;
    CString m_strCountry;
    CString m_strAreaCode;
    CString m_strPhone;
    CString m_strModem;
    CString m_strAddress;
    int m_nHostMode;
    DWORD m_dwCountryId;
    DWORD m_dwPort;

    // The Advanced button's port editor (the Call Manager's TCP/IP port
    // dialog): TRUE and the new port on OK. Without one the button is off.
    typedef BOOL (*PortEditor)(CWnd* pParent, DWORD* pdwPort);
    static void SetPortEditor(PortEditor pfnEditor) { s_pfnPortEditor = pfnEditor; }
    BOOL HasTapi() const { return m_pTapi != nullptr; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnUpdateControls();
    void OnCountryChange();
    void OnModemChange();
    void OnAdvanced();
    DECLARE_MESSAGE_MAP()

private:
    void Show(int nId, BOOL bVisible, BOOL bEnabled);
    BOOL RefuseBlank(const CString& strValue, UINT nTextId, int nFocusId);

    CTapiLines* m_pTapi;
    static PortEditor s_pfnPortEditor;
};
