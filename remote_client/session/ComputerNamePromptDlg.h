// The SPX prompt: a computer name without a limit of its own (the caller
// keeps 127 characters).
#pragma once

#include "AddressPromptDlg.h"

class CComputerNamePromptDlg : public CAddressPromptDlg
{
public:
    explicit CComputerNamePromptDlg(CWnd* pParent = nullptr);

protected:
    int TextLimit() const override { return 0; }
};
