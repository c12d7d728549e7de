/*
 * Connects a page object with the window the system's property sheet makes for it. Construct
 * describes the page and stores the object's address in the description; AfxPropPageProc reads it
 * back when the window is initialised and binds the two. From then on OnNotify turns the sheet's
 * notifications into calls of the virtual handlers, translates their answers into the sheet's
 * codes and notes in the sheet how it ended.
 */
#include "PropertySheet.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

INT_PTR CALLBACK AfxPropPageProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // The sheet passes its copy of the page's description, which carries
    // the page object.
    CPropertyPage* pPage = (CPropertyPage*)((LPPROPSHEETPAGE)lParam)->lParam;
    if (pPage == NULL)
        return TRUE;
    // The binding comes before OnInitDialog, which needs m_hWnd to reach the controls.
    if (pPage->m_hWnd == NULL)
        pPage->SubclassWindow(hWnd);
    try {
        return pPage->OnInitDialog();
    } catch (CException* e) {
        // An exception must not travel through the system's dialog code that called us, so it ends
        // here and the page still opens.
        e->Delete();
        return TRUE;
    }
}

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    Construct(MAKEINTRESOURCE(nIDTemplate), nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    Construct(lpszTemplateName, nIDCaption);
}

void CPropertyPage::Construct(LPCTSTR lpszTemplateName, UINT nIDCaption)
{
    std::memset(&m_psp, 0, sizeof m_psp);
    m_psp.dwSize = sizeof m_psp;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = lpszTemplateName;
    m_psp.pfnDlgProc = AfxPropPageProc;
    m_psp.lParam = (LPARAM)this;
    // pszTitle points into m_strCaption, so that string must not change while the description is
    // in use. Without a caption the sheet shows the title of the dialog template.
    if (nIDCaption != 0 && AfxLoadString(nIDCaption, m_strCaption)) {
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pszHelpFilePath != NULL)
        m_psp.dwFlags |= PSP_HASHELP;
    m_bFirstSetActive = TRUE;
}

CPropertyPage::~CPropertyPage()
{
}

CPropertySheet* CPropertyPage::GetSheet() const
{
    // NULL also when the parent is a window of another class; OnNotify allows for that.
    return dynamic_cast<CPropertySheet*>(GetParent());
}

void CPropertyPage::CancelToClose()
{
    CWnd* pSheet = GetParent();
    if (pSheet != NULL)
        pSheet->SendMessage(PSM_CANCELTOCLOSE);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    CWnd* pSheet = GetParent();
    if (pSheet != NULL)
        pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)m_hWnd);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    CWnd* pSheet = GetParent();
    return pSheet != NULL ? pSheet->SendMessage(PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive()
{
    // The controls were filled by OnInitDialog the first time.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // Failed validation returns FALSE, which OnNotify turns into a nonzero answer that keeps the
    // user on the page.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // No validation is needed here: the sheet sends PSN_KILLACTIVE to the active page before
    // PSN_APPLY, and OnKillActive has then stored the data.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return TRUE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHeader = (NMHDR*)lParam;
    LRESULT result;
    switch (pHeader->code) {
    case PSN_SETACTIVE:
        // -1 makes the sheet pass over this page to a neighbour.
        result = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        result = !OnKillActive();
        break;
    case PSN_APPLY:
        result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        result = 0;
        break;
    case PSN_QUERYCANCEL:
        result = !OnQueryCancel();
        break;
    case PSN_WIZBACK:
        // Passed on unchanged: 0 moves on, -1 stays, and another value names the page to go to.
        result = OnWizardBack();
        break;
    case PSN_WIZNEXT:
        result = OnWizardNext();
        break;
    case PSN_WIZFINISH:
        result = !OnWizardFinish();
        break;
    case PSN_HELP:
        SendMessage(WM_COMMAND, ID_HELP);
        result = 0;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // What ends the sheet is its result: Finish or OK once the pages have
    // accepted them, Cancel (after an Apply too).
    CPropertySheet* pSheet = GetSheet();
    // Only an accepted step counts. If OnApply returns FALSE, result is
    // PSNRET_INVALID_NOCHANGEPAGE, not 0, and m_nModalResult keeps its earlier value.
    if (pSheet != NULL && result == 0) {
        if (pHeader->code == PSN_WIZFINISH)
            pSheet->m_nModalResult = ID_WIZFINISH;
        else if (pHeader->code == PSN_APPLY && !pSheet->IsWizard())
            pSheet->m_nModalResult = IDOK;
        else if (pHeader->code == PSN_RESET)
            pSheet->m_nModalResult = IDCANCEL;
    }
    // The sheet reads the answer as a dialog's message result.
    *pResult = result;
    ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    // The sheet handles the dialog keys for all its pages and buttons.
    return CWnd::PreTranslateMessage(pMsg);
}
