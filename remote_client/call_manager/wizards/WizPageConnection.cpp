/*
 * Offers the ways to connect and turns the pick into a device type and a next page. The line count
 * taken at construction also affects which choice is preselected.
 */
#include "WizPageConnection.h"

#include "EntryWizardRules.h"
#include "TapiLines.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageConnection, CWizChoicePage)

CWizPageConnection::CWizPageConnection()
    : CWizChoicePage(IDD_WIZ_CONNECTION, IDC_VIA_MODEM), m_deviceType(0), m_nTapiLines(0)
{
    CWnd* pMain = AfxGetMainWnd();
    CTapiLines tapi((DWORD_PTR)(pMain != nullptr ? pMain->m_hWnd : NULL), AfxGetInstanceHandle(), AfxGetAppName());
    // If TAPI does not start, the count stays 0 and OnInitDialog disables the modem button.
    if (tapi.Initialize())
        m_nTapiLines = tapi.GetDeviceCount();
}

BOOL CWizPageConnection::OnInitDialog()
{
    if (m_nTapiLines == 0)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_VIA_MODEM), FALSE);
    // Worked out before the base call, from the device type the page holds when it opens.
    m_nChoice = ConnectionChoiceForDevice(m_deviceType, m_nTapiLines);
    return CWizChoicePage::OnInitDialog();
}

LRESULT CWizPageConnection::OnWizardNext()
{
    ReadChoice();
    m_deviceType = DeviceForConnectionChoice(m_nChoice);
    return (LRESULT)PageForConnectionChoice(m_nChoice);
}
