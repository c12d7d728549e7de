/*
 * Adds a device name, taken from the device enumeration, to the shared TCP address page and
 * refuses a blank address.
 */
#include "WizPageConnectTCP.h"

#include "AddrBookEntry.h"
#include "ClientUtilities.h"
#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageConnectTCP, CWizTcpAddressPage)

namespace {

// Enumeration callback: dwContext carries the address of the CString to fill. If several TCP/IP
// devices are reported, the last name stays.
void KeepTcpName(DWORD dwDeviceType, LPCTSTR lpszName, DWORD_PTR dwContext)
{
    if (dwDeviceType == kDeviceTcpIp)
        *(CString*)dwContext = lpszName;
}

} // namespace

CWizPageConnectTCP::CWizPageConnectTCP() : CWizTcpAddressPage(IDD_WIZ_TCP, IDD_WIZ_LOGGING, TRUE)
{
}

BOOL CWizPageConnectTCP::OnInitDialog()
{
    EnumCommDevices(KeepTcpName, (DWORD_PTR)&m_strDeviceName);
    return CWizTcpAddressPage::OnInitDialog();
}

BOOL CWizPageConnectTCP::CheckAddress(BOOL)
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Trimmed before the test, so blanks alone count as empty.
    TrimTrailingBlanks(m_strAddress);
    if (!m_strAddress.IsEmpty())
        return TRUE;
    AfxMessageBox(IDS_TCP_ADDRESS_EMPTY, MB_ICONSTOP);
    FocusField(IDC_NAME_EDIT);
    return FALSE;
}
