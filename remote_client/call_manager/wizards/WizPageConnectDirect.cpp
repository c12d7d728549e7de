/*
 * Sets up the shared device page with the port list and the direct cable device type.
 */
#include "WizPageConnectDirect.h"

#include "AddrBookEntry.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageConnectDirect, CWizDevicePage)

CWizPageConnectDirect::CWizPageConnectDirect() : CWizDevicePage(IDD_WIZ_DIRECT, IDC_PORT_LIST, kDeviceDirectCable)
{
}
