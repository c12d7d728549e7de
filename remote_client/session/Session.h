// One remote-control session, from placing or awaiting the call to its end:
// the link, the "Connection Status" dialog, the session log, the connect and
// logon threads and the in-session thread. It talks to its owner window
// only with the session messages (SessionMessages.h); the owner's handlers
// of WM_RC_OPEN_LINK and WM_RC_CLOSE_LINK call OpenLink and CloseLink on the
// user-interface thread.
//
// One thread uses the link at a time: the connect thread until the driver
// reports the connection, the logon thread until logon ends, then the
// in-session thread. The status dialog hands its requests to the logon
// thread (RequestLogon, ChooseCallback) instead of writing to the link.
#pragma once

#include "ActivityLog.h"
#include "Framework.h"
#include "FrameworkWin.h"
#include "FontTable.h"
#include "Link.h"
#include "LogonSteps.h"
#include "SessionMessages.h"

#include <atomic>

class CConnectStatusDlg;

// What runs the session proper once logon has ended: the host's byte stream
// goes in, the client's input records come out. Called on the in-session
// thread only, which is then the only one that uses the link.
class IHostStream {
public:
    virtual ~IHostStream() {}
    // The host's bytes, in order; records may span calls. Returns false
    // once the host has ended the session.
    virtual bool OnHostBytes(const BYTE* data, int count) = 0;
    // Fills `buffer` with input to send; returns the count (0: nothing).
    // Bytes taken are sent whole, later if the link is busy: never lost.
    virtual int TakeInput(BYTE* buffer, int size) = 0;
};

class CSession : public CWnd, private ILogonChannel
{
public:
    enum Mode { kModeWait = 0, kModePlace = 1, kModeCallback = 3 };
    enum { kRingSize = 16384, kReceiveBufferSize = 8192, kStopWaitPumpMs = 50 };

    CSession(CWnd* pOwner, const SessionParams* pParams, int nSlot, IHostStream* pStream = nullptr);
    ~CSession() override;

    void NotifyOwner(UINT message, LPARAM lParam = 0);
    int SendBlock(const BYTE* data, int count, BOOL bWait);
    void SetStatusText(UINT nTextId, BOOL bFailed = FALSE);
    void CreateStatusDialog();
    void CloseStatusDialog(BOOL bBySession);
    void StatusDialogModeOn();
    void StatusDialogModeOff();
    BOOL MakeSessionLogName(int nSlot);
    void StartInSession();

    // The owner's WM_RC_OPEN_LINK / WM_RC_CLOSE_LINK handlers, on the
    // user-interface thread. OpenLink refuses once the session is ending.
    int OpenLink(int nOpenMode);
    void CloseLink(BOOL bUnload);

    // From the status dialog (user-interface thread): stored and flagged
    // for the logon thread, which does the sending.
    void RequestLogon(LPCTSTR lpszLogonId, LPCTSTR lpszPassword);
    void ChooseCallback(const CallbackChoice& choice, LPCTSTR lpszModemName);
    void DeclineCallback() { ::SetEvent(m_hLost); }
    void ForgetStatusDialog(CConnectStatusDlg* pDlg);

    CConnectStatusDlg* GetStatusDialog() const { return m_pStatusDlg; }
    const SessionParams& Params() const { return m_params; }
    LONG LogonState() const { return m_logon.State(); }
    int GetMode() const { return m_nMode; }
    const BYTE* HostOptions() const { return m_logon.HostOptions(); }
    CLink* GetLink() const { return m_pLink; }
    BOOL IsEnding() const { return m_bEnding; }
    BOOL HostEnded() const { return m_bHostEnded; }
    HANDLE LostEvent() const { return m_hLost; }
    HANDLE StopEvent() const { return m_hStop; }
    const CString& SessionLogPath() const { return m_strLogPath; }
    // Times the link was busy and input waited for the next pass.
    LONG InputRetries() const { return m_nInputRetries; }

    // Tests shorten the status dialog's failed-state timer.
    static UINT s_nFailedCloseMs;

protected:
    DECLARE_MESSAGE_MAP()

private:
    static UINT ConnectThreadProc(LPVOID pParam);
    static UINT LogonThreadProc(LPVOID pParam);
    static UINT InSessionThreadProc(LPVOID pParam);
    void RunConnect();
    void RunLogon();
    void RunInSession();
    void StartWorker(AFX_THREADPROC pfn);
    void SwitchToCallbackDevice();
    bool FlushInput(BYTE* pending, int* pendingCount);
    void WaitForThread(HANDLE& hThread);
    BOOL LinkBusy();

    // ILogonChannel, for the logon thread.
    int Read(BYTE* buffer, int maxCount) override;
    bool SendBlock(const BYTE* data, int count) override { return SendBlock(data, count, TRUE) == count; }
    void ResetDataAvailable() override { ::ResetEvent(m_hDataAvailable); }
    void SetConnectionLost() override { ::SetEvent(m_hLost); }
    void Notify(UINT message) override { NotifyOwner(message); }
    void AskCallbackChoice(int hostMode) override;
    void SetStatus(UINT textId, bool failed) override { SetStatusText(textId, failed); }
    void EnableLogonControls(bool on) override { on ? StatusDialogModeOn() : StatusDialogModeOff(); }
    BYTE LockKeys() override;
    DWORD Now() override { return ::GetTickCount(); }

    CWnd* m_pOwner;
    HWND m_hOwner;
    int m_nSlot;
    SessionParams m_params;
    LinkOpenBlock m_openBlock;
    LinkStatus m_linkStatus;
    CConnectStatusDlg* m_pStatusDlg;
    HWND m_hStatusDlg;
    int m_nMode;
    CActivityLog m_log;
    CString m_strLogPath;
    WORD m_nFontCount;
    WORD m_nCursorCount;
    HANDLE m_hWorker;       // our own handle of the connect or logon thread
    HANDLE m_hInSession;
    HANDLE m_hStop, m_hConnected, m_hLost, m_hDataAvailable, m_hFourth;
    CLink* m_pLink;
    IHostStream* m_pStream;
    CLogonSteps m_logon;
    CallbackChoice m_callback;
    std::atomic<BOOL> m_bEnding;
    BOOL m_bHostEnded;
    BOOL m_bDeviceChanged;
    std::atomic<LONG> m_nInputRetries;
    DWORD m_fontIds[kFontTableCapacity];
    WORD m_cursorSignatures[kCursorListCapacity];
    BYTE m_receive[kReceiveBufferSize];
};
