/*
 * Collects page objects and runs them in the system's property sheet, through Create without
 * waiting or through DoModal with a message loop. Both copy the page descriptions into one array
 * and ask for a modeless system sheet. Until the window exists, the title and start page are only
 * noted in m_psh; afterwards they are sent as messages. A sheet that reports no current page is
 * finished: ContinueModal then ends the loop, and WindowProc destroys a sheet made by Create.
 * DoModal returns m_nModalResult, which the pages and EndDialog set.
 */
#include "PropertySheet.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet()
{
    CommonConstruct(NULL, 0);
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    AfxLoadString(nIDCaption, m_strCaption);
    // Taken after the string is loaded, since loading may move its buffer.
    m_psh.pszCaption = m_strCaption;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    CommonConstruct(pParentWnd, iSelectPage);
    m_strCaption = pszCaption;
    m_psh.pszCaption = m_strCaption;
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    std::memset(&m_psh, 0, sizeof m_psh);
    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL && pApp->m_pszHelpFilePath != NULL)
        m_psh.dwFlags |= PSH_HASHELP;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.nStartPage = iSelectPage;
    m_pParentWnd = pParentWnd;
    m_bModeless = FALSE;
    m_pPageArray = NULL;
    // A sheet that ends without a page recording an outcome counts as cancelled.
    m_nModalResult = IDCANCEL;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != NULL)
        DestroyWindow();
    // Only the array of copies is freed; the page objects belong to whoever added them.
    delete[] m_pPageArray;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The pointer alone is stored, so the page must outlive its place in the list.
    m_pages.Add(pPage);
    if (m_hWnd != NULL) {
        // An open sheet no longer looks at the array, so the page is handed to it separately.
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&pPage->m_psp);
        if (hPage != NULL)
            SendMessage(PSM_ADDPAGE, 0, (LPARAM)hPage);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (m_hWnd != NULL)
        SendMessage(PSM_REMOVEPAGE, nPage);
    // The index must be valid; the overload taking a page checks that and ignores a page not in
    // the list.
    m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const
{
    return (int)m_pages.GetSize();
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return (CPropertyPage*)m_pages.GetAt(nPage);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i) == pPage)
            return i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    // Before the window exists, the answer is the page it will start on.
    if (m_hWnd == NULL)
        return (int)m_psh.nStartPage;
    HWND hPage = (HWND)::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPage(i)->m_hWnd != NULL && GetPage(i)->m_hWnd == hPage)
            return i;
    }
    // Reached when the sheet has no current page, or one that is not in the list; GetActivePage
    // turns it into NULL.
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    int nPage = GetActiveIndex();
    return nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage) : NULL;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == NULL) {
        // Not checked here; BuildPageArray corrects an index out of range.
        m_psh.nStartPage = nPage;
        return TRUE;
    }
    return (BOOL)SendMessage(PSM_SETCURSEL, nPage, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    int nPage = GetPageIndex(pPage);
    return nPage >= 0 && SetActivePage(nPage);
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    m_psh.pszCaption = m_strCaption;
    // Only the PSH_PROPTITLE bit is taken from nStyle, so a caller cannot disturb the other header
    // flags.
    m_psh.dwFlags = (m_psh.dwFlags & ~PSH_PROPTITLE) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != NULL)
        SendMessage(PSM_SETTITLE, nStyle, (LPARAM)lpszText);
}

void CPropertySheet::SetWizardMode()
{
    // Takes effect only before Create or DoModal, which pass the flags on.
    m_psh.dwFlags |= PSH_WIZARD;
}

// Needs an open sheet: unlike the title, the buttons are not remembered for later. The same holds
// for SetFinishText and PressButton.
void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    ::SendMessage(m_hWnd, PSM_SETWIZBUTTONS, 0, (LPARAM)dwFlags);
}

void CPropertySheet::SetFinishText(LPCTSTR lpszText)
{
    ::SendMessage(m_hWnd, PSM_SETFINISHTEXT, 0, (LPARAM)lpszText);
}

void CPropertySheet::PressButton(int nButton)
{
    ::SendMessage(m_hWnd, PSM_PRESSBUTTON, nButton, 0);
}

void CPropertySheet::BuildPageArray()
{
    // Built afresh for each run, so changes made to a page's m_psp since the last one are picked
    // up.
    delete[] m_pPageArray;
    int n = GetPageCount();
    // At least one element, so ppsp points to an array even without pages.
    m_pPageArray = new PROPSHEETPAGE[n > 0 ? n : 1];
    for (int i = 0; i < n; ++i) {
        CPropertyPage* pPage = GetPage(i);
        m_pPageArray[i] = pPage->m_psp;
        // AfxPropPageProc finds the page object through this value, so it is set again whatever
        // m_psp holds.
        m_pPageArray[i].lParam = (LPARAM)pPage;
    }
    m_psh.ppsp = m_pPageArray;
    m_psh.nPages = n;
    m_psh.dwFlags |= PSH_PROPSHEETPAGE;
    // With three pages a start of 2 stands and 5 becomes 0. The comparison is unsigned, so -1
    // becomes 0 too.
    if (m_psh.nStartPage >= (UINT)n)
        m_psh.nStartPage = 0;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    m_bModeless = TRUE;
    if (pParentWnd != NULL)
        m_pParentWnd = pParentWnd;
    BuildPageArray();
    m_psh.dwFlags |= PSH_MODELESS;
    m_psh.hwndParent = m_pParentWnd->GetSafeHwnd();
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheet(&m_psh);
    // Removed before the result is tested, so that a failure does not leave the hook in place for
    // the next window.
    AfxUnhookWindowCreate();
    if (hWnd == NULL || hWnd == (HWND)-1)
        return FALSE;
    // -1 keeps the system's own style. Otherwise every bit but WS_VISIBLE is replaced; visibility
    // goes through ShowWindow, which really hides the window.
    if (dwStyle != (DWORD)-1) {
        ModifyStyle(0xFFFFFFFF & ~WS_VISIBLE, dwStyle & ~WS_VISIBLE);
        if (!(dwStyle & WS_VISIBLE))
            ShowWindow(SW_HIDE);
    }
    if (dwExStyle != 0)
        ModifyStyleEx(0, dwExStyle);
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    // The sheet runs modeless under a loop of ours, so that messages reach
    // the pages' PreTranslateMessage; its owner is disabled meanwhile.
    HWND hWndTop = NULL;
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop);
    HWND hWndOwner = pOwner->GetSafeHwnd();
    // Remembered so that an owner that was already disabled is not enabled at the end.
    BOOL bEnableOwner = hWndOwner != NULL && ::IsWindowEnabled(hWndOwner);
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->EnableModeless(FALSE);

    // Stays FALSE although the system sheet is modeless: it keeps WindowProc from destroying the
    // window, which is done below after the loop.
    m_bModeless = FALSE;
    BuildPageArray();
    m_psh.dwFlags |= PSH_MODELESS;
    m_psh.hwndParent = hWndOwner;
    m_nModalResult = IDCANCEL;
    AfxHookWindowCreate(this);
    HWND hWnd = (HWND)::PropertySheet(&m_psh);
    AfxUnhookWindowCreate();
    if (hWnd == NULL || hWnd == (HWND)-1) {
        if (pApp != NULL)
            pApp->EnableModeless(TRUE);
        return -1;
    }
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, FALSE);
    m_nFlags |= WF_CONTINUEMODAL;
    // The sheet may have been finished while it was being created; then no loop is entered.
    if (ContinueModal())
        RunModalLoop(MLF_SHOWONIDLE);
    m_nFlags &= ~WF_CONTINUEMODAL;

    // The owner is enabled before the sheet is destroyed, as Windows would otherwise activate some
    // other window.
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndTop != NULL)
        ::EnableWindow(hWndTop, TRUE);
    if (pApp != NULL)
        pApp->EnableModeless(TRUE);
    // Activation is handed over only if the sheet has it, so focus is not taken from elsewhere.
    if (hWndOwner != NULL && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CPropertySheet::ContinueModal()
{
    // A modeless sheet that has been closed has no current page.
    if (m_hWnd == NULL || ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0)
        return FALSE;
    return CWnd::ContinueModal();
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base call comes first, since handling the button is what clears the current page. The
    // window may be gone afterwards, hence the test of m_hWnd.
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // OK, Cancel or the close box, pressed or clicked, leave a modeless
    // sheet on the screen with no current page: the sheet is done, and goes.
    BOOL bButton = message == WM_COMMAND || message == WM_SYSCOMMAND || message == PSM_PRESSBUTTON;
    if (m_bModeless && bButton && m_hWnd != NULL &&
        ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0)
        DestroyWindow();
    return result;
}

void CPropertySheet::EndDialog(int nEndID)
{
    m_nModalResult = nEndID;
    // A modal sheet gets a posted Cancel press, so the handler that called this returns before the
    // sheet acts on it.
    if (m_bModeless)
        DestroyWindow();
    else
        PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
    EndModalLoop(nEndID);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM)
{
    // The system sets up its sheet first, so OnInitDialog can work with finished controls. What
    // OnInitDialog returns is not used.
    LRESULT result = Default();
    OnInitDialog();
    return result;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == NULL)
        return FALSE;
    // The sheet's own keys: tab order over pages and buttons, Enter, Esc,
    // Ctrl+Tab between pages.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return (BOOL)SendMessage(PSM_ISDIALOGMESSAGE, 0, (LPARAM)pMsg);
    return FALSE;
}

void CPropertySheet::PostNcDestroy()
{
    // Pages' windows are gone with the sheet.
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        // A dead handle left here would make AfxPropPageProc take the page as already bound and
        // skip SubclassWindow on the sheet's next run.
        if (pPage->m_hWnd != NULL && !::IsWindow(pPage->m_hWnd))
            pPage->Detach();
    }
    CWnd::PostNcDestroy();
}
