// A page that picks one device of a type from a sorted list: the held name
// is selected (whole name, without regard to case), else the first device.
#pragma once

#include "EntryWizardPage.h"

class CWizDevicePage : public CEntryWizardPage {
    DECLARE_DYNAMIC(CWizDevicePage)
public:
    CWizDevicePage(UINT nIDTemplate, int nIDList, BYTE deviceType);

    int m_nIndex;
    CString m_strName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int m_nIDList;
    BYTE m_deviceType;
};
