/*
 * Passes the General page's values between its members and controls; the owner sets the members
 * before the sheet runs.
 */
#include "GenOptions.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CGenOptions, CPropertyPage)

CGenOptions::CGenOptions() : CPropertyPage(IDD_GEN_OPTIONS), m_nFullScreen(-1), m_nScale(-1), m_nShortcutKeys(-1)
{
}

void CGenOptions::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strComputerName);
    // Has to follow the DDX_Text of the same field, the control it limits.
    DDV_MaxChars(pDX, m_strComputerName, 127);
    DDX_Check(pDX, IDC_GEN_CHECK1, m_nFullScreen);
    DDX_Check(pDX, IDC_GEN_CHECK2, m_nScale);
    DDX_Radio(pDX, IDC_KEYS_TO_HOST, m_nShortcutKeys);
}
