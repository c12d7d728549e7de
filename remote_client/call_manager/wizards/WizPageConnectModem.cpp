/*
 * Sets up the shared device page with the modem list and the modem device type.
 */
#include "WizPageConnectModem.h"

#include "AddrBookEntry.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageConnectModem, CWizDevicePage)

CWizPageConnectModem::CWizPageConnectModem() : CWizDevicePage(IDD_WIZ_MODEM, IDC_MODEM_LIST, kDeviceModem)
{
}
