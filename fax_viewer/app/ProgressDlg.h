// The modeless progress dialog of long operations (printing, merging,
// scanning, clean-up, recognition, deskewing). Its window opens with the
// first update, its owner stays disabled while it exists, and the operation
// polls CheckCancel, which also keeps the program's windows answering.
#pragma once

#include "FrameworkWin.h"
#include "ProgressBar.h"
#include "ProgressCounts.h"

class CProgressDlg : public CDialog
{
public:
    // hWndCaller, when given, owns the dialog instead of pParent (a caller
    // program's window in scan mode).
    CProgressDlg(UINT nIDTemplate, CWnd* pParent = nullptr, HWND hWndCaller = nullptr);
    ~CProgressDlg() override;

    BOOL Create();
    BOOL EnsureCreated() { return m_hWnd != nullptr || Create(); }
    // Enables the owner again, then destroys the dialog.
    BOOL DestroyWindow() override;
    BOOL OnInitDialog() override;
    // Only marks the operation as cancelled: the operation ends the dialog.
    void OnCancel() override;

    // With bPump, every waiting message is dispatched first (Cancel clicks,
    // paints). TRUE when the operation should stop: Cancel was pressed, or
    // the program was asked to quit, in which case the quit stays posted
    // for the outer message loop.
    BOOL CheckCancel(BOOL bPump = TRUE);
    BOOL IsCancelled() const { return m_bCancelled; }

    void Reset(int nTotal);
    void AddToTotal(int n);
    void SetTotalRange(int nTotal);
    void SetTotalPos(int nPos);
    void NextPart(int nRange);
    void SetPartRange(int nRange);
    void SetPartPos(int nPos);
    int GetPartRange() const { return m_counts.GetPartRange(); }
    int GetPartPos() const { return m_counts.GetPartPos(); }
    const CProgressCounts& GetCounts() const { return m_counts; }

    BOOL SetStatusText(LPCTSTR lpszText);
    BOOL SetDetailText(LPCTSTR lpszText);
    // Sets the control's text when it differs and repaints the dialog at
    // once; FALSE when there is no window or no such control.
    BOOL SetItemText(int nID, LPCTSTR lpszText);

    CProgressBar m_wndTotal;
    CProgressBar m_wndPart;

private:
    void ShowTotalBar(BOOL bPaintNow);

    BOOL m_bCancelled;
    HWND m_hWndParent;  // the owner asked for; the main window when NULL
    HWND m_hWndOwner;   // the window disabled while the dialog is up
    UINT m_nIDTemplate;
    CProgressCounts m_counts;
};
