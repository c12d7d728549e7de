// "Please Enter Connection Information" for a modem entry without a phone
// number: country, area code and phone number for this call only.
#pragma once

#include "FrameworkWin.h"

class CTapiLines;

class CPhoneNumberDlg : public CDialog
{
public:
    explicit CPhoneNumberDlg(CWnd* pParent = nullptr);
    ~CPhoneNumberDlg() override;

    DWORD m_dwCountry;
    CString m_strAreaCode;
    CString m_strPhone;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPhoneChange();
    void OnCountryChange();
    DECLARE_MESSAGE_MAP()

private:
    CTapiLines* m_pTapi;
};
