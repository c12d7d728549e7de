// A direct cable's data rate and whether to ignore Carrier Detect. A rate
// that is none of the list's keeps its value unless the user picks one.
#pragma once

#include "WizAddressPage.h"

class CWizPageBaudRate : public CWizAddressPage {
    DECLARE_DYNCREATE(CWizPageBaudRate)
public:
    CWizPageBaudRate();

    int m_nIgnoreCarrier;
    int m_nIndex;
    DWORD m_dwBaudRate;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};

// The eight rates into a drop-down list, each with its value; the row of
// the rate is selected, none when it is not among them.
void FillDataRateList(HWND hList, DWORD dwBaudRate);
// The selected row's rate, or the rate as it was without a selection.
DWORD SelectedDataRate(HWND hList, DWORD dwBaudRate);
