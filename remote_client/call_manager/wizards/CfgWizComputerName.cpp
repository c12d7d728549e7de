/*
 * Exchanges one text field with its member and limits its length.
 */
#include "CfgWizComputerName.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizComputerName, CWizardPage)

CCfgWizComputerName::CCfgWizComputerName() : CWizardPage(IDD_CFG_COMPUTER_NAME)
{
}

void CCfgWizComputerName::DoDataExchange(CDataExchange* pDX)
{
    CWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strName);
    // Checked on saving; an empty name passes because only the upper length is tested.
    DDV_MaxChars(pDX, m_strName, 127);
}
