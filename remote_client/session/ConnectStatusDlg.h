// The modeless "Connection Status" dialog of one session: one line of
// status, the logon ID and password to retype after an invalid logon, the
// link driver's progress, and the question how the host is to call back.
// It deletes itself when its window is destroyed. Everything here runs on
// the user-interface thread; the session's workers reach it only with
// posted messages.
#pragma once

#include "FrameworkWin.h"

class CSession;
class CCallbackOptionsDlg;

// Private messages from the session's workers.
constexpr UINT WM_SESSION_STATUS_TEXT = WM_APP + 0x120;     // wParam text id, lParam failed
constexpr UINT WM_SESSION_LOGON_CONTROLS = WM_APP + 0x121;  // wParam on
constexpr UINT WM_SESSION_CLOSE_DIALOG = WM_APP + 0x122;    // wParam closed by the session

class CConnectStatusDlg : public CDialog
{
public:
    enum { kFailedTimerId = 9 };

    CConnectStatusDlg(CSession* pSession, CWnd* pParent);

    void Show(LPCTSTR lpszTitle, LPCTSTR lpszLogonId, LPCTSTR lpszPassword);
    void EnableLogon(BOOL bOn);
    void SetFailed();
    void CloseFromSession(BOOL bBySession);
    BOOL IsFailed() const { return m_nTimer != 0; }
    CCallbackOptionsDlg* GetCallbackDialog() const { return m_pCallbackDlg; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnLogon();
    void OnTimer(UINT_PTR nIDEvent);
    void OnClose();
    void OnDestroy();
    LRESULT OnDialStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnNetworkStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnCallbackRequest(WPARAM wParam, LPARAM lParam);
    LRESULT OnStatusText(WPARAM wParam, LPARAM lParam);
    LRESULT OnLogonControls(WPARAM wParam, LPARAM lParam);
    LRESULT OnCloseDialog(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowText(UINT nTextId);
    void CloseLinkAndFail(UINT nTextId);
    void DestroyWhenFree();

    CWnd* m_pParent;
    CSession* m_pSession;
    CCallbackOptionsDlg* m_pCallbackDlg;
    BOOL m_bClosedBySession;
    BOOL m_bClosing;
    UINT_PTR m_nTimer;
    CString m_strLogonId;
    CString m_strPassword;
};
