/*
 * Exchanges the description and vets it whenever the page is about to be left.
 */
#include "WizPageDesc.h"

#include "ClientUtilities.h"
#include "EntryWizardRules.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CWizPageDesc, CEntryWizardPage)

CWizPageDesc::CWizPageDesc() : CEntryWizardPage(IDD_WIZ_DESC)
{
}

void CWizPageDesc::DoDataExchange(CDataExchange* pDX)
{
    CEntryWizardPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 127);
}

BOOL CWizPageDesc::OnKillActive()
{
    // The base call brings the typed text into m_strDescription, so the checks below have to wait
    // for it.
    if (!CEntryWizardPage::OnKillActive())
        return FALSE;
    // Trimmed before both tests, so "Office" with trailing blanks is looked up as "Office".
    TrimTrailingBlanks(m_strDescription);
    UINT nMessage = 0;
    if (m_strDescription.IsEmpty())
        nMessage = IDS_DESC_EMPTY;
    else if (IsDescriptionUsed(m_strDescription))
        nMessage = IDS_DESC_IN_USE;
    // 0 means that neither test objected.
    if (nMessage == 0)
        return TRUE;
    AfxMessageBox(nMessage, MB_ICONSTOP);
    FocusField(IDC_DESCRIPTION);
    return FALSE;
}
