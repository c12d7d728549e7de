#include "CommonDialogs.h"

#include "ThreadState.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
END_MESSAGE_MAP()

UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // Old-style file dialogs tell their hook of an accepted name by this
    // message; nonzero keeps the dialog open.
    static const UINT msgFileOK = ::RegisterWindowMessage(FILEOKSTRING);
    // (Explorer-style ones have had CDN_FILEOK already.)
    if (message == msgFileOK) {
        CFileDialog* pFileDlg = dynamic_cast<CFileDialog*>(CWnd::FromHandlePermanent(hWnd));
        if (pFileDlg == NULL || (pFileDlg->m_ofn.Flags & OFN_EXPLORER))
            return 0;
        return pFileDlg->OnFileNameOK();
    }
    if (message != WM_INITDIALOG)
        return 0;
    // The explorer-style file dialog creates its hooked child after the
    // dialog itself: that child is what the object is attached to.
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_pAlternateWndInit != NULL && CWnd::FromHandlePermanent(hWnd) == NULL) {
        CWnd* pTarget = pState->m_pAlternateWndInit;
        pState->m_pAlternateWndInit = NULL;
        pTarget->SubclassWindow(hWnd);
    }
    CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (pDlg == NULL)
        return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (CException* e) {
        e->Delete();
        return TRUE;
    }
}

CCommonDialog::CCommonDialog(CWnd* pParentWnd)
    : CDialog((UINT)0, pParentWnd), m_bOwnerDisabled(FALSE), m_hWndFocus(NULL), m_hWndModalOwner(NULL)
{
}

void CCommonDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;     // the user has been told what is wrong
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

HWND CCommonDialog::BeginModal(BOOL bAlternateInit)
{
    m_hWndFocus = ::GetFocus();
    HWND hWndOwner = m_hWndModalOwner != NULL ? m_hWndModalOwner : PreModal();
    AfxUnhookWindowCreate();
    m_bOwnerDisabled = hWndOwner != NULL && ::IsWindowEnabled(hWndOwner);
    if (m_bOwnerDisabled)
        ::EnableWindow(hWndOwner, FALSE);
    if (bAlternateInit)
        AfxGetThreadState()->m_pAlternateWndInit = this;
    else
        AfxHookWindowCreate(this);
    return hWndOwner;
}

void CCommonDialog::EndModal(HWND hWndOwner)
{
    AfxGetThreadState()->m_pAlternateWndInit = NULL;
    AfxUnhookWindowCreate();
    if (m_bOwnerDisabled)
        ::EnableWindow(hWndOwner, TRUE);
    m_bOwnerDisabled = FALSE;
    if (m_hWndFocus != NULL && ::IsWindow(m_hWndFocus))
        ::SetFocus(m_hWndFocus);
    PostModal();
    // The system destroyed the window; a runner that showed none leaves
    // the object unattached.
    if (m_hWnd != NULL && !::IsWindow(m_hWnd))
        Detach();
}
