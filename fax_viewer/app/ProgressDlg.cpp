/*
 * Shows an operation's progress in a modeless dialog and lets the user stop it. Each update
 * creates the window if needed, changes m_counts, then copies the result to the bars. The counts
 * are the master copy, and the window can be destroyed and created again without losing them. The
 * operation must call CheckCancel regularly, since Cancel clicks arrive only while messages are
 * pumped.
 */
#include "ProgressDlg.h"

#include "resources/AppResources.h"

CProgressDlg::CProgressDlg(UINT nIDTemplate, CWnd* pParent, HWND hWndCaller)
    : m_bCancelled(FALSE), m_hWndParent(hWndCaller != nullptr ? hWndCaller : (pParent != nullptr ? pParent->m_hWnd : nullptr)),
      m_hWndOwner(nullptr), m_nIDTemplate(nIDTemplate)
{
}

CProgressDlg::~CProgressDlg()
{
    // Gives the owner back its input even when the operation leaves by an exception.
    DestroyWindow();
}

BOOL CProgressDlg::Create()
{
    HWND hWndOwner = m_hWndParent;
    if (hWndOwner == nullptr && AfxGetMainWnd() != nullptr)
        hWndOwner = AfxGetMainWnd()->m_hWnd;
    if (!CDialog::Create(m_nIDTemplate, CWnd::FromHandle(hWndOwner)))
        return FALSE;
    if (hWndOwner != nullptr)
    {
        ::UpdateWindow(hWndOwner);
        ::EnableWindow(hWndOwner, FALSE);
        EnableWindow(TRUE);
        // Remembered only once the window exists and the owner is disabled, so a failed Create
        // leaves nothing to undo.
        m_hWndOwner = hWndOwner;
    }
    return TRUE;
}

BOOL CProgressDlg::DestroyWindow()
{
    // The owner is enabled before the dialog goes; a disabled owner could not be activated, and
    // another program's window might come to the front. Clearing the handle makes a second call
    // harmless to the owner.
    if (m_hWndOwner != nullptr)
    {
        ::EnableWindow(m_hWndOwner, TRUE);
        m_hWndOwner = nullptr;
    }
    if (m_hWnd == nullptr)
        return FALSE;
    return CDialog::DestroyWindow();
}

BOOL CProgressDlg::OnInitDialog()
{
    // Template 114 has no bars: its bar setters only store their values.
    m_wndTotal.SubclassDlgItem(IDC_PROGRESS_TOTAL, this);
    m_wndPart.SubclassDlgItem(IDC_PROGRESS_PART, this);
    // Ranges come before positions, because a bar clamps its position to the range it has at that
    // moment.
    m_wndTotal.SetRange(0, m_counts.GetTotal(), FALSE);
    m_wndTotal.SetPos(m_counts.GetOverallPos(), FALSE);
    m_wndPart.SetRange(0, m_counts.GetPartRange(), FALSE);
    m_wndPart.SetPos(m_counts.GetPartPos(), FALSE);
    CenterWindow();
    return CDialog::OnInitDialog();
}

void CProgressDlg::OnCancel()
{
    // The flag is never set back here, so a cancelled dialog object stays cancelled, even after
    // Reset.
    m_bCancelled = TRUE;
}

BOOL CProgressDlg::CheckCancel(BOOL bPump)
{
    if (bPump)
    {
        CWinApp* pApp = AfxGetApp();
        MSG msg;
        // PumpMessage waits when the queue is empty, so the loop looks first without removing
        // anything.
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!pApp->PumpMessage())
            {
                // The pump took the quit off the queue: put it back for the
                // outer loop and stop the operation.
                ::PostQuitMessage((int)pApp->m_msgCur.wParam);
                m_bCancelled = TRUE;
                break;
            }
        }
    }
    return m_bCancelled;
}

void CProgressDlg::ShowTotalBar(BOOL bPaintNow)
{
    m_wndTotal.SetPos(m_counts.GetOverallPos(), bPaintNow);
}

void CProgressDlg::Reset(int nTotal)
{
    // A failed creation is ignored here: the counts still advance, and bars without a window just
    // store their values.
    EnsureCreated();
    m_counts.Reset(nTotal);
    m_wndTotal.SetRange(0, nTotal, FALSE);
    ShowTotalBar(FALSE);
    m_wndPart.SetRange(0, 0, FALSE);
    m_wndPart.SetPos(0, FALSE);
}

void CProgressDlg::AddToTotal(int n)
{
    EnsureCreated();
    m_counts.AddToTotal(n);
    m_wndTotal.SetRange(0, m_counts.GetTotal(), FALSE);
}

void CProgressDlg::SetTotalRange(int nTotal)
{
    EnsureCreated();
    m_counts.SetTotalRange(nTotal);
    m_wndTotal.SetRange(0, nTotal, FALSE);
}

void CProgressDlg::SetTotalPos(int nPos)
{
    EnsureCreated();
    m_counts.SetTotalPos(nPos);
    m_wndTotal.SetPos(m_counts.GetTotalPos(), TRUE);
}

void CProgressDlg::NextPart(int nRange)
{
    EnsureCreated();
    // The finished range moves into the total as the part position drops to 0. With a first part
    // of 100 complete, the overall position is 100 before and after.
    m_counts.NextPart(nRange);
    m_wndTotal.SetPos(m_counts.GetTotalPos(), TRUE);
    m_wndPart.SetRange(0, nRange, FALSE);
    m_wndPart.SetPos(0, FALSE);
}

void CProgressDlg::SetPartRange(int nRange)
{
    EnsureCreated();
    m_counts.SetPartRange(nRange);
    m_wndPart.SetRange(0, nRange, FALSE);
}

void CProgressDlg::SetPartPos(int nPos)
{
    EnsureCreated();
    m_counts.SetPartPos(nPos);
    m_wndPart.SetPos(m_counts.GetPartPos(), TRUE);
    // The total bar moves with each step inside a part, not just between parts.
    ShowTotalBar(TRUE);
}

BOOL CProgressDlg::SetStatusText(LPCTSTR lpszText)
{
    return SetItemText(IDC_PROGRESS_STATUS, lpszText);
}

BOOL CProgressDlg::SetDetailText(LPCTSTR lpszText)
{
    return SetItemText(IDC_PROGRESS_DETAIL, lpszText);
}

BOOL CProgressDlg::SetItemText(int nID, LPCTSTR lpszText)
{
    // A text may be the first update, so this too can open the window.
    if (!EnsureCreated())
        return FALSE;
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem == nullptr)
        return FALSE;
    AfxSetWindowText(hWndItem, lpszText);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}
