/*
 * Reads a page's controls before Finish goes on, and lets derived pages direct the focus.
 */
#include "EntryWizardPage.h"

IMPLEMENT_DYNAMIC(CEntryWizardPage, CWizardPage)

BOOL CEntryWizardPage::OnWizardFinish()
{
    return UpdateData(TRUE) && CWizardPage::OnWizardFinish();
}

// WM_NEXTDLGCTL moves the focus through the dialog manager, which keeps the default button's state
// right.
void CEntryWizardPage::FocusField(int nID)
{
    HWND hField = ::GetDlgItem(m_hWnd, nID);
    if (hField == NULL)
        return;
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)hField, TRUE);
    ::SendMessage(hField, EM_SETSEL, 0, -1);
}
