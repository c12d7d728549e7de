/*
 * Exchanges the three check boxes with their members; no values are checked.
 */
#include "DialDirProp.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CDialDirProp, CPropertyPage)

CDialDirProp::CDialDirProp() : CPropertyPage(IDD_DIAL_DIR_PROP), m_nBlankHost(0), m_nLockHost(0), m_nEncryption(0)
{
}

void CDialDirProp::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // DDX_Check uses 0 for clear and 1 for checked, which is why these are ints.
    DDX_Check(pDX, IDC_BLANK_HOST, m_nBlankHost);
    DDX_Check(pDX, IDC_LOCK_HOST, m_nLockHost);
    DDX_Check(pDX, IDC_DIR_CHECK3, m_nEncryption);
}
