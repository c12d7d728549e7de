/*
 * Shows the table's rates in a list and keeps a rate outside it intact. For 14400, DataRateRow
 * gives -1, no row is selected and SelectedDataRate hands 14400 back.
 */
#include "WizPageBaudRate.h"

#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageBaudRate, CWizAddressPage)

void FillDataRateList(HWND hList, DWORD dwBaudRate)
{
    ::SendMessage(hList, CB_RESETCONTENT, 0, 0);
    // The list must keep the table's order, since DataRateRow's result is used as the row to
    // select.
    for (const DataRate& rate : kDataRates) {
        // The explicit A form fits the char text of the table whatever the build's character set.
        LRESULT nItem = ::SendMessageA(hList, CB_ADDSTRING, 0, (LPARAM)rate.text);
        ::SendMessage(hList, CB_SETITEMDATA, (WPARAM)nItem, (LPARAM)rate.value);
    }
    ::SendMessage(hList, CB_SETCURSEL, (WPARAM)DataRateRow(dwBaudRate), 0);
}

DWORD SelectedDataRate(HWND hList, DWORD dwBaudRate)
{
    LRESULT nItem = ::SendMessage(hList, CB_GETCURSEL, 0, 0);
    return nItem >= 0 ? (DWORD)::SendMessage(hList, CB_GETITEMDATA, (WPARAM)nItem, 0) : dwBaudRate;
}

CWizPageBaudRate::CWizPageBaudRate()
    : CWizAddressPage(IDD_WIZ_BAUD_RATE, IDD_WIZ_LOGGING, TRUE), m_nIgnoreCarrier(0), m_nIndex(-1), m_dwBaudRate(0)
{
}

BOOL CWizPageBaudRate::OnInitDialog()
{
    FillDataRateList(::GetDlgItem(m_hWnd, IDC_BAUD_RATE), m_dwBaudRate);
    // The base call applies this index to the list; left at -1 it would clear the selection just
    // made.
    m_nIndex = DataRateRow(m_dwBaudRate);
    return CWizAddressPage::OnInitDialog();
}

void CWizPageBaudRate::DoDataExchange(CDataExchange* pDX)
{
    CWizAddressPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_IGNORE_CD, m_nIgnoreCarrier);
    DDX_CBIndex(pDX, IDC_BAUD_RATE, m_nIndex);
    if (pDX->m_bSaveAndValidate)
        m_dwBaudRate = SelectedDataRate(::GetDlgItem(m_hWnd, IDC_BAUD_RATE), m_dwBaudRate);
}
