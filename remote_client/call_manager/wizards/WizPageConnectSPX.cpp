#include "WizPageConnectSPX.h"

#include "EntryWizardRules.h"
#include "resources/CallManagerResource.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageConnectSPX, CWizAddressPage)

CWizPageConnectSPX::CWizPageConnectSPX() : CWizAddressPage(IDD_WIZ_SPX, IDD_WIZ_LOGGING, TRUE)
{
}

void CWizPageConnectSPX::DoDataExchange(CDataExchange* pDX)
{
    CWizAddressPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strComputerName);
    DDV_MaxChars(pDX, m_strComputerName, 127);
}

BOOL CWizPageConnectSPX::OnInitDialog()
{
    AfxLoadString(IDS_DEVICE_SPX, m_strDeviceName);
    return CWizAddressPage::OnInitDialog();
}

BOOL CWizPageConnectSPX::CheckAddress(BOOL)
{
    if (!UpdateData(TRUE))
        return FALSE;
    // Both ends on Next and on Finish alike: a name stored with leading
    // blanks would never be found on the network.
    TrimBlanks(m_strComputerName);
    if (!m_strComputerName.IsEmpty())
        return TRUE;
    AfxMessageBox(IDS_SPX_NAME_EMPTY, MB_ICONSTOP);
    FocusField(IDC_NAME_EDIT);
    return FALSE;
}
