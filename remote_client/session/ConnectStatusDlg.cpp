/*
 * Shows how a connection attempt is going and passes the user's logon, callback choice or cancel
 * to the session. Status arrives as window messages, whose handlers set the text, switch the logon
 * fields or start the countdown that closes a failed attempt. The dialog is modeless and deletes
 * itself in PostNcDestroy. Either side may end first, so m_pSession is cleared when the two part
 * and tested before use. The callback question runs its own message loop inside a handler, which
 * is why closing may have to wait for it.
 */
#include "ConnectStatusDlg.h"

#include "CallbackOptionsDlg.h"
#include "Session.h"
#include "SessionDialogsResource.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CConnectStatusDlg, CDialog)
    ON_BN_CLICKED(IDC_LOGON, OnLogon)
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_RC_DIAL_STATUS, OnDialStatus)
    ON_MESSAGE(WM_RC_NETWORK_STATUS, OnNetworkStatus)
    ON_MESSAGE(WM_RC_CALLBACK_REQUEST, OnCallbackRequest)
    ON_MESSAGE(WM_SESSION_STATUS_TEXT, OnStatusText)
    ON_MESSAGE(WM_SESSION_LOGON_CONTROLS, OnLogonControls)
    ON_MESSAGE(WM_SESSION_CLOSE_DIALOG, OnCloseDialog)
END_MESSAGE_MAP()

CConnectStatusDlg::CConnectStatusDlg(CSession* pSession, CWnd* pParent)
    : m_pParent(pParent), m_pSession(pSession), m_pCallbackDlg(nullptr), m_bClosedBySession(FALSE),
      m_bClosing(FALSE), m_nTimer(0)
{
    // Create runs OnInitDialog before it returns, so the members must be set by now. The object
    // has to come from new.
    Create(IDD_CONNECT_STATUS, pParent);
}

BOOL CConnectStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, IDC_LOGON_ID, EM_LIMITTEXT, 15, 0);
    ::SendDlgItemMessage(m_hWnd, IDC_PASSWORD, EM_LIMITTEXT, 15, 0);
    EnableLogon(FALSE);
    // FALSE leaves the focus where EnableLogon put it, on Cancel.
    return FALSE;
}

void CConnectStatusDlg::Show(LPCTSTR lpszTitle, LPCTSTR lpszLogonId, LPCTSTR lpszPassword)
{
    SetWindowText(lpszTitle ? lpszTitle : "");
    SetDlgItemText(IDC_LOGON_ID, lpszLogonId ? lpszLogonId : "");
    SetDlgItemText(IDC_PASSWORD, lpszPassword ? lpszPassword : "");
    ShowWindow(SW_SHOW);
}

void CConnectStatusDlg::EnableLogon(BOOL bOn)
{
    for (int id : {IDC_LOGON_ID, IDC_PASSWORD, IDC_LOGON})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), bOn);
    if (bOn) {
        SetDefID(IDC_LOGON);
        HWND hId = ::GetDlgItem(m_hWnd, IDC_LOGON_ID);
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)hId, TRUE);
        ::SendMessage(hId, EM_SETSEL, 0, -1);
    } else {
        // The focus must leave a field that has just been disabled, or the keyboard would act on
        // nothing.
        SetDefID(IDCANCEL);
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, (WPARAM)::GetDlgItem(m_hWnd, IDCANCEL), TRUE);
    }
}

void CConnectStatusDlg::ShowText(UINT nTextId)
{
    CString text;
    if (nTextId)
        text.LoadString(nTextId);
    SetDlgItemText(IDC_STATUS_TEXT, text);
}

void CConnectStatusDlg::SetFailed()
{
    // A running timer means a failure is already shown; a second one does not extend the wait.
    if (m_nTimer)
        return;
    // Ending the question lets OnCallbackRequest go on and decline the callback.
    if (m_pCallbackDlg && m_pCallbackDlg->GetSafeHwnd())
        m_pCallbackDlg->EndDialog(IDCANCEL);
    CString caption;
    caption.LoadString(IDS_OK_CAPTION);
    SetDlgItemText(IDCANCEL, caption);
    m_nTimer = SetTimer(kFailedTimerId, CSession::s_nFailedCloseMs);
}

// The user's ID and password go to the logon thread, which sends them.
void CConnectStatusDlg::OnLogon()
{
    GetDlgItemText(IDC_LOGON_ID, m_strLogonId);
    GetDlgItemText(IDC_PASSWORD, m_strPassword);
    EnableLogon(FALSE);
    if (m_pSession)
        m_pSession->RequestLogon(m_strLogonId, m_strPassword);
    // Wiped only after RequestLogon has had it, and in the string's own buffer; ReleaseBuffer(0)
    // then leaves the string empty.
    WipeBytes(m_strPassword.GetBuffer(m_strPassword.GetLength()), m_strPassword.GetLength());
    m_strPassword.ReleaseBuffer(0);
}

void CConnectStatusDlg::OnOK()
{
    // Enter cancels, as the Cancel button does, unless Logon is the default.
    if (GetDefID() == MAKELONG(IDC_LOGON, DC_HASDEFID) && ::IsWindowEnabled(::GetDlgItem(m_hWnd, IDC_LOGON)))
        OnLogon();
    else
        OnCancel();
}

void CConnectStatusDlg::OnCancel()
{
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (m_pSession) {
        // The owner hears of the cancel before the session forgets this dialog; clearing
        // m_pSession then keeps OnDestroy from telling the session a second time.
        if (!m_bClosedBySession)
            m_pSession->NotifyOwner(WM_RC_SESSION_CANCELLED);
        m_pSession->ForgetStatusDialog(this);
        m_pSession = nullptr;
    }
    DestroyWhenFree();
}

void CConnectStatusDlg::OnClose()
{
    OnCancel();
}

// While the callback question runs in its own loop inside this dialog's
// handler, this object must outlive that loop: the handler destroys the
// window when the loop has ended.
void CConnectStatusDlg::DestroyWhenFree()
{
    if (m_pCallbackDlg) {
        m_bClosing = TRUE;
        if (m_pCallbackDlg->GetSafeHwnd())
            m_pCallbackDlg->EndDialog(IDCANCEL);
        return;
    }
    DestroyWindow();
}

void CConnectStatusDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kFailedTimerId)
        OnCancel();
}

void CConnectStatusDlg::CloseFromSession(BOOL bBySession)
{
    // Cleared first, so that neither OnDestroy nor a callback question still open calls into the
    // session.
    m_pSession = nullptr;
    m_bClosedBySession = bBySession;
    DestroyWhenFree();
}

void CConnectStatusDlg::OnDestroy()
{
    // Also reached when the window is destroyed without OnCancel, for instance with its parent, so
    // the timer and the session are let go here too.
    if (m_nTimer)
        KillTimer(m_nTimer);
    m_nTimer = 0;
    if (m_pSession)
        m_pSession->ForgetStatusDialog(this);
    m_pSession = nullptr;
    CDialog::OnDestroy();
}

void CConnectStatusDlg::PostNcDestroy()
{
    delete this;
}

LRESULT CConnectStatusDlg::OnStatusText(WPARAM wParam, LPARAM lParam)
{
    ShowText((UINT)wParam);
    if (lParam)
        SetFailed();
    return 0;
}

LRESULT CConnectStatusDlg::OnLogonControls(WPARAM wParam, LPARAM)
{
    EnableLogon((BOOL)wParam);
    return 0;
}

LRESULT CConnectStatusDlg::OnCloseDialog(WPARAM wParam, LPARAM)
{
    CloseFromSession((BOOL)wParam);
    return 0;
}

void CConnectStatusDlg::CloseLinkAndFail(UINT nTextId)
{
    // The text goes up first, since SendMessage returns only when the parent has handled the
    // message.
    ShowText(nTextId);
    if (m_pSession && m_pParent)
        ::SendMessage(m_pParent->GetSafeHwnd(), WM_RC_CLOSE_LINK, 1, (LPARAM)m_pSession);
    SetFailed();
}

LRESULT CConnectStatusDlg::OnDialStatus(WPARAM wParam, LPARAM lParam)
{
    static const UINT kProgressText[5] = {IDS_DIAL_TONE, IDS_DIALING, IDS_REMOTE_RINGING, IDS_RINGING,
                                          IDS_ANSWERING};
    // Values 0 to 4 index the table, so 2 shows IDS_REMOTE_RINGING. Of the endings only
    // kDialEndFailed closes the link and starts the countdown; busy and timeout just change the
    // text.
    if (wParam < 5) {
        ShowText(kProgressText[wParam]);
    } else if (wParam == kRedial) {
        CString text;
        text.Format(IDS_DIALING_RETRY, (int)lParam);
        SetDlgItemText(IDC_STATUS_TEXT, text);
    } else if (wParam == kDialEnded) {
        if (lParam == kDialEndBusy)
            ShowText(IDS_BUSY);
        else if (lParam == kDialEndTimeout)
            ShowText(IDS_DIAL_TIMEOUT);
        else if (lParam == kDialEndFailed)
            CloseLinkAndFail(IDS_DIAL_FAILED);
        else
            ShowText(0);
    }
    return 0;
}

LRESULT CConnectStatusDlg::OnNetworkStatus(WPARAM wParam, LPARAM)
{
    if (wParam == kNoHostFound)
        CloseLinkAndFail(IDS_NO_HOST_FOUND);
    else if (wParam == kHostInUse)
        CloseLinkAndFail(IDS_HOST_IN_USE);
    return 0;
}

LRESULT CConnectStatusDlg::OnCallbackRequest(WPARAM wParam, LPARAM)
{
    // The question's loop still dispatches messages, so a second request can come while it is
    // open; that one is ignored.
    if (!m_pSession || m_pCallbackDlg)
        return 0;
    const SessionParams& params = m_pSession->Params();
    CCallbackOptionsDlg dlg(this);
    dlg.m_nHostMode = (int)wParam;
    dlg.m_nDevice = params.callbackVia == kDeviceSpx   ? CCallbackOptionsDlg::kViaSpx
                    : params.callbackVia == kDeviceTcp ? CCallbackOptionsDlg::kViaTcp
                                                       : CCallbackOptionsDlg::kViaModem;
    dlg.m_strModem = params.callbackModem;
    dlg.m_dwCountryId = params.callbackCountry;
    dlg.m_strAreaCode = params.callbackAreaCode;
    dlg.m_strPhone = params.callbackPhoneNumber;
    dlg.m_strAddress = params.callbackNetworkAddress;
    dlg.m_dwPort = params.callbackTcpPort;
    dlg.m_bWait = TRUE;
    // Lets SetFailed and DestroyWhenFree end the question; cleared right after the loop because
    // dlg lives on this stack frame.
    m_pCallbackDlg = &dlg;
    INT_PTR result = dlg.DoModal();
    m_pCallbackDlg = nullptr;
    // m_pSession may have been cleared during the loop, and then the answer goes nowhere. With the
    // session still there, anything but OK declines.
    if (m_pSession && !m_bClosing && result == IDOK) {
        CallbackChoice choice;
        std::memset(&choice, 0, sizeof choice);
        choice.requested = dlg.m_bWait ? 1 : 0;
        CString number;
        if (dlg.m_nDevice == CCallbackOptionsDlg::kViaTcp) {
            choice.device = kDeviceTcp;
            number = dlg.m_strAddress;
        } else if (dlg.m_nDevice == CCallbackOptionsDlg::kViaSpx) {
            choice.device = kDeviceSpx;
            number = params.computerName;
        } else {
            choice.device = kDeviceModem;
            number = dlg.m_strPhone;
        }
        choice.tcpPort = dlg.m_dwPort;
        choice.country = dlg.m_dwCountryId;
        // strncpy adds no zero when the text fills the count, so the terminator then comes from
        // the memset above.
        std::strncpy(choice.areaCode, dlg.m_strAreaCode, 7);
        std::strncpy(choice.number, number, 127);
        m_pSession->ChooseCallback(choice, dlg.m_strModem);
    } else if (m_pSession) {
        m_pSession->DeclineCallback();
    }
    // DestroyWindow ends in the deletion of this object, so no member may be touched after it.
    if (m_bClosing)
        DestroyWindow();   // a close came while the question was open
    return 0;
}
