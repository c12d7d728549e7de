// "Please Enter Connection Information" for a TCP/IP entry without an
// address (at most 127 characters), and its SPX twin, CComputerNamePromptDlg.
#pragma once

#include "FrameworkWin.h"

class CAddressPromptDlg : public CDialog
{
public:
    explicit CAddressPromptDlg(CWnd* pParent = nullptr, UINT nTemplate = 0);

    CString m_strText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTextChange();
    virtual int TextLimit() const { return 127; }
    DECLARE_MESSAGE_MAP()
};
