/*
 * Creates dialog windows from a resource or in-memory template and runs them modally or modeless.
 * The creation paths meet in CreateDlgIndirect, whose dialog procedure calls OnInitDialog, which
 * fills the controls through UpdateData. DoModal disables the owner, runs the message loop and
 * returns the result that EndDialog leaves behind. OnOK first reads the controls back through
 * UpdateData and ends the dialog only if that succeeds.
 */
#include "Dialog.h"
#include "WinApp.h"
#include "DocView.h"
#include "FrameworkStrings.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // FALSE for other messages leaves them to the system's dialog handling; for this one the
    // result says whether the system sets the focus.
    if (message == WM_INITDIALOG)
    {
        CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
        if (pDlg == nullptr)
            return TRUE;
        try
        {
            return pDlg->OnInitDialog();
        }
        catch (CException* e)
        {
            // An exception must not pass through the system's dialog code, so it ends here and -1
            // becomes the dialog's result.
            e->Delete();
            pDlg->EndDialog(-1);
            return FALSE;
        }
    }
    return FALSE;
}

CDialog::CDialog()
    : m_nIDHelp(0), m_lpszTemplateName(nullptr), m_lpDialogTemplate(nullptr), m_pParentWnd(nullptr), m_hWndTop(nullptr)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = lpszTemplateName;
    m_pParentWnd = pParentWnd;
    // A numeric template such as 130 also becomes the help number, so help opens HID_BASE_RESOURCE
    // + 130; a template given by name leaves 0, which means no help.
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(MAKEINTRESOURCE(nIDTemplate), pParentWnd)
{
}

CDialog::~CDialog()
{
    // The derived part is already gone, so overrides in derived classes no longer run while the
    // window is destroyed.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

LPCDLGTEMPLATE CDialog::LoadTemplate() const
{
    // A template set by InitModalIndirect wins over the resource name. Neither kind is freed here:
    // resource memory lasts as long as its module.
    if (m_lpDialogTemplate != nullptr)
        return m_lpDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    if (hResource == nullptr)
        return nullptr;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    return hTemplate != nullptr ? (LPCDLGTEMPLATE)::LockResource(hTemplate) : nullptr;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Left before the hook is set, so that no hook waits for a window that is never created.
    if (lpDialogTemplate == nullptr)
        return FALSE;
    // The hook ties the new window to this object during creation; AfxDlgProc depends on that to
    // find the dialog when WM_INITDIALOG arrives.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), lpDialogTemplate, pParentWnd->GetSafeHwnd(),
                                            AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    if (hWnd == nullptr && m_hWnd != nullptr)
        Detach();
    return hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A help number set earlier is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
        m_nIDHelp = LOWORD((UINT_PTR)lpszTemplateName);
    m_pParentWnd = pParentWnd;
    // Only the local pointer falls back to the main window; m_pParentWnd keeps the caller's null.
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(LoadTemplate(), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Only the pointer is kept, so the template must stay valid until DoModal has used it.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

HWND CDialog::PreModal()
{
    CWnd* pWnd = CWnd::GetSafeOwner(m_pParentWnd, &m_hWndTop);
    return pWnd->GetSafeHwnd();
}

void CDialog::PostModal()
{
    if (m_hWndTop != nullptr)
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpTemplate = LoadTemplate();
    if (lpTemplate == nullptr)
        return -1;

    HWND hWndParent = PreModal();
    BOOL bEnableParent = FALSE;
    // An owner that is already disabled, say by an outer modal dialog, is left alone and not
    // enabled afterwards.
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent))
    {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        pApp->EnableModeless(FALSE);

    // This is the result if creation fails. The flag goes up before creation so that EndDialog
    // also works from OnInitDialog; the loop is then skipped.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent)))
    {
        if (m_nFlags & WF_CONTINUEMODAL)
        {
            DWORD dwFlags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                dwFlags |= MLF_NOIDLEMSG;
            RunModalLoop(dwFlags);
        }
        // Hidden, not yet destroyed: the owner has to be enabled and activated first, or the
        // system could activate some other window.
        if (m_hWnd != nullptr)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;

    if (pApp != nullptr)
        pApp->EnableModeless(TRUE);
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndParent);
    DestroyWindow();
    PostModal();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // Neither flag is set for a modeless dialog, so no loop is ended; its window is not destroyed
    // here and needs its own DestroyWindow.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    // The template's list items first, so that the exchange can select them.
    ExecuteDlgInit(m_lpszTemplateName);
    UpdateData(FALSE);
    return TRUE;    // the system puts the focus on the first tab stop
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;     // the user has been told what is wrong
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnHelp()
{
    if (m_nIDHelp != 0)
        WinHelp(HID_BASE_RESOURCE + m_nIDHelp, HELP_CONTEXT);
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam)
{
    // A context given by the sender comes first and the dialog's own number is the fallback. FALSE
    // tells the sender that no help was shown.
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    if (lParam != 0)
    {
        WinHelp((DWORD_PTR)lParam, HELP_CONTEXT);
        return TRUE;
    }
    return FALSE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

// FALSE means the exchange stopped part way, so members handled before the failure may already
// hold new values.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    // CUserException has to be caught before its base CException, or the user would get a second
    // message.
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (CUserException* e)
    {
        e->Delete();    // reported by the routine that failed
    }
    catch (CException* e)
    {
        e->Delete();
        AfxMessageBox(AFX_IDP_INTERNAL_FAILURE, MB_ICONSTOP);
    }
    return FALSE;
}

// Keys go to the control with the focus, so messages for child windows count too. TRUE means
// IsDialogMessage has handled the key and it must not be dispatched again.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // The dialog's keys (tab, arrows, Enter, Esc) for its own controls.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}
