/*
 * Runs a session as a chain of threads. The constructor starts a connect worker, which has the
 * owner's thread open the link, waits for the connection and starts the logon worker. Logon leads
 * to the in-session worker, which moves bytes between link and stream, or back to a connect worker
 * for a callback. Events steer the waits: stop ends them, lost reports a dropped line, and
 * data-available wakes the logon. The session lock covers the worker handles and dialog pointers,
 * and the destructor waits for the workers before it frees the link.
 */
#include "Session.h"

#include "ConnectStatusDlg.h"
#include "LogPaths.h"
#include "SessionDialogsResource.h"

#include <cstring>
#include <vector>

UINT CSession::s_nFailedCloseMs = 30000;

BEGIN_MESSAGE_MAP(CSession, CWnd)
END_MESSAGE_MAP()

namespace {

enum SessionText : UINT {
    kTextWaitingForConnection = 4018,
    kTextInvalidDevice = 4021,
    kTextNoMemory = 4022,
    kTextAttemptFailed = 4023,
    kTextInitializing = 4025,
    kTextWaitingForCallback = 4027,
    kTextLost = 4030,
    kTextCallbackTimeout = 4032,
};

HANDLE NewEvent()
{
    // Manual reset: once set, the event stays set until ResetEvent, so a stop is seen by later
    // waits as well as present ones.
    return ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
}

// At most `chars` characters, terminated, the rest of the field zero.
template <int N>
void CopyCut(char (&dest)[N], const char* source, int chars)
{
    // The zeroed field is also the result for a null source. The limit counts the terminator: 7
    // characters take 8 bytes, even in a larger field.
    std::memset(dest, 0, N);
    if (source)
        CopyBoundedText(dest, chars + 1 < N ? chars + 1 : N, source, chars + 1);
}

bool IsWindowsNt()
{
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the structure's size is filled in first.
    version.dwOSVersionInfoSize = sizeof version;
    return ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// One lock for the hand-over of worker handles and the dialog's window
// between the user-interface thread and the workers.
class CSessionLock {
public:
    CSessionLock() { ::InitializeCriticalSection(&m_section); }
    ~CSessionLock() { ::DeleteCriticalSection(&m_section); }
    void Enter() { ::EnterCriticalSection(&m_section); }
    void Leave() { ::LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};
// One lock for the process, not one for each session. Do not send a message or wait for a thread
// while holding it, since a worker may need it to get on.
CSessionLock g_sessionLock;

// Holds the session lock for a scope, so that early returns such as those in StartWorker release
// it.
struct Hold {
    Hold() { g_sessionLock.Enter(); }
    ~Hold() { g_sessionLock.Leave(); }
};

} // namespace

CSession::CSession(CWnd* pOwner, const SessionParams* pParams, int nSlot, IHostStream* pStream)
    : m_pOwner(nullptr), m_hOwner(nullptr), m_nSlot(nSlot), m_pStatusDlg(nullptr), m_hStatusDlg(nullptr),
      m_nMode(kModePlace), m_nFontCount(0), m_nCursorCount(0), m_hWorker(nullptr), m_hInSession(nullptr),
      m_pLink(nullptr), m_pStream(pStream), m_logon(*this, m_params), m_bEnding(FALSE), m_bHostEnded(FALSE),
      m_bDeviceChanged(FALSE), m_nInputRetries(0)
{
    std::memset(&m_params, 0, sizeof m_params);
    std::memset(&m_openBlock, 0, sizeof m_openBlock);
    std::memset(&m_linkStatus, 0, sizeof m_linkStatus);
    std::memset(&m_callback, 0, sizeof m_callback);
    std::memset(m_fontIds, 0, sizeof m_fontIds);
    std::memset(m_cursorSignatures, 0, sizeof m_cursorSignatures);

    if (MakeSessionLogName(nSlot) && m_log.Open(m_strLogPath, TRUE) && pParams)
        m_log.SetLocalName(pParams->computerName);

    m_hStop = NewEvent();
    m_hConnected = NewEvent();
    m_hLost = NewEvent();
    m_hDataAvailable = NewEvent();
    m_hFourth = NewEvent();

    std::vector<ClientFontEntry> fonts(kFontTableCapacity);
    m_nFontCount = BuildFontTable(fonts.data(), kFontTableCapacity);
    for (int i = 0; i < m_nFontCount; ++i)
        m_fontIds[i] = fonts[i].id;
    HCURSOR cursors[kCursorListCapacity];
    m_nCursorCount = BuildCursorSignaturesFor(IsWindowsNt(), cursors, m_cursorSignatures, kCursorListCapacity);
    m_logon.SetLocalTables(m_fontIds, m_nFontCount, m_cursorSignatures, m_nCursorCount);

    m_pOwner = pOwner;
    m_hOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    // Without parameters the session stays idle, with no dialog, link or worker. The destructor
    // copes, because those members are null.
    if (!pParams)
        return;

    m_params = *pParams;
    m_logon.SetIdentity(pParams->logonId, pParams->password);
    m_openBlock.params = m_params.linkParams;

    // Has to run while m_params still holds the logon id and password pointers, as the dialog is
    // filled from them.
    CreateStatusDialog();
    m_params.logonId = nullptr;   // they point into the caller's entry
    m_params.password = nullptr;
    if (!m_pStatusDlg) {
        // Nowhere to show anything: let the owner end the session.
        NotifyOwner(WM_RC_SESSION_CANCELLED);
        return;
    }
    SetStatusText(kTextInitializing);
    m_pLink = new CLink(kRingSize);

    m_openBlock.receiveBufferSize = kRingSize;
    m_openBlock.transmitBufferSize = kRingSize;
    m_openBlock.connectedEvent = m_hConnected;
    m_openBlock.dataAvailableEvent = m_hDataAvailable;
    m_openBlock.fourthEvent = m_hFourth;
    m_openBlock.lostEvent = m_hLost;
    CopyCut(m_openBlock.networkAddress, m_params.networkAddress, 127);
    m_openBlock.countryCode = m_params.countryCode;
    CopyCut(m_openBlock.areaCode, m_params.areaCode, 7);
    CopyCut(m_openBlock.phoneNumber, m_params.phoneNumber, 95);
    m_openBlock.statusWindow = m_hStatusDlg;
    m_openBlock.maxSearchTime = m_params.maxSearchTime;
    m_openBlock.redialAttempts = m_params.redialAttempts;
    m_openBlock.redialDelay = m_params.redialDelay;

    // Callback mode is not chosen here; RunLogon switches to it when the logon calls for it.
    m_nMode = m_params.waitForCall ? kModeWait : kModePlace;
    // Comes last, because the worker asks for the link to be opened as soon as it runs, and
    // OpenLink needs the link object and the finished open block.
    StartWorker(ConnectThreadProc);
}

CSession::~CSession()
{
    {
        Hold hold;
        // Set under the lock that StartWorker holds while it tests the flag. A worker is therefore
        // either stored already, and waited for below, or not started.
        m_bEnding = TRUE;
    }
    ::SetEvent(m_hStop);
    WaitForThread(m_hWorker);
    WaitForThread(m_hInSession);
    CloseStatusDialog(FALSE);
    // The workers have been waited for, so none of them is still inside the link when it is
    // deleted.
    if (m_pLink) {
        m_pLink->Stop();
        m_pLink->Close();
        m_pLink->UnloadDriver();
        delete m_pLink;
        m_pLink = nullptr;
    }
    for (HANDLE h : {m_hStop, m_hConnected, m_hLost, m_hDataAvailable, m_hFourth})
        ::CloseHandle(h);
    // The log file lasts no longer than the session; whoever wants its contents must copy them
    // from SessionLogPath before this point.
    if (m_log.IsOpen()) {
        m_log.Close();
        ::DeleteFile(m_strLogPath);
    }
}

// Waits for a thread to end while answering the messages that threads send
// to this one, so that a worker blocked in a sent request always returns
// (OpenLink refuses once the session is ending) and nothing is freed under it.
void CSession::WaitForThread(HANDLE& hThreadRef)
{
    // Taking the handle out under the lock leaves it one closer: this wait, or StartWorker when it
    // replaces the handle. The loop then looks again in case a successor was stored meanwhile.
    for (;;) {
        HANDLE hThread;
        {
            Hold hold;
            hThread = hThreadRef;
            hThreadRef = nullptr;
        }
        if (!hThread)
            return;
        // PeekMessage delivers sent messages as a side effect. Its flags leave posted ones in the
        // queue, so they are not handled in the middle of this wait.
        while (::MsgWaitForMultipleObjects(1, &hThread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
            MSG msg;
            ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
        ::CloseHandle(hThread);
    }
}

void CSession::StartWorker(AFX_THREADPROC pfn)
{
    Hold hold;
    if (m_bEnding)
        return;
    // Created suspended, so that the handle is copied and stored before the thread runs. MFC
    // deletes the CWinThread and closes its handle when the thread ends, which makes our own
    // duplicate necessary for waiting.
    CWinThread* pThread = AfxBeginThread(pfn, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!pThread)
        return;
    HANDLE hOwn = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), pThread->m_hThread, ::GetCurrentProcess(), &hOwn, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    // Connect and logon threads follow one another and share a slot. The in-session thread has its
    // own, because the logon thread that starts it is still running and must be waited for too.
    HANDLE& slot = pfn == InSessionThreadProc ? m_hInSession : m_hWorker;
    if (slot)
        ::CloseHandle(slot);   // the handle of the worker that starts its successor
    slot = hOwn;
    pThread->ResumeThread();
}

void CSession::NotifyOwner(UINT message, LPARAM lParam)
{
    // Posted, so a worker does not block on the owner; the session pointer tells the owner who is
    // reporting.
    if (m_hOwner && ::IsWindow(m_hOwner))
        ::PostMessage(m_hOwner, message, (WPARAM)this, lParam);
}

int CSession::SendBlock(const BYTE* data, int count, BOOL bWait)
{
    if (!m_pLink)
        return 0;
    if (!bWait)
        return m_pLink->Write(data, count) == count ? count : 0;
    DWORD start = ::GetTickCount();
    // Offers the block again after a millisecond's wait on the stop event, for up to ten seconds.
    // The unsigned difference survives a wrap of the tick count: from FFFFFFF0 to 00000010 hex is
    // 32 ms.
    while (m_pLink->Write(data, count) != count) {
        if (::GetTickCount() - start >= 10000 || ::WaitForSingleObject(m_hStop, 1) == WAIT_OBJECT_0)
            return 0;
    }
    start = ::GetTickCount();
    // Gives the queue up to ten more seconds to drain. The link has taken the block by now, so a
    // timeout or a stop here still returns the full count.
    while (::GetTickCount() - start < 10000) {
        LinkStatus status = {};
        m_pLink->GetStatus(&status);
        if (status.bytesQueued == 0 || ::WaitForSingleObject(m_hStop, 1) == WAIT_OBJECT_0)
            break;
    }
    return count;
}

// From any thread: the dialog shows the text on its own thread.
void CSession::SetStatusText(UINT nTextId, BOOL bFailed)
{
    // The lock keeps CloseStatusDialog and ForgetStatusDialog from clearing the handle between the
    // test and the post.
    Hold hold;
    if (m_hStatusDlg)
        ::PostMessage(m_hStatusDlg, WM_SESSION_STATUS_TEXT, nTextId, bFailed);
}

void CSession::StatusDialogModeOn()
{
    Hold hold;
    if (m_hStatusDlg)
        ::PostMessage(m_hStatusDlg, WM_SESSION_LOGON_CONTROLS, TRUE, 0);
}

void CSession::StatusDialogModeOff()
{
    Hold hold;
    if (m_hStatusDlg)
        ::PostMessage(m_hStatusDlg, WM_SESSION_LOGON_CONTROLS, FALSE, 0);
}

void CSession::AskCallbackChoice(int hostMode)
{
    Hold hold;
    if (m_hStatusDlg)
        ::PostMessage(m_hStatusDlg, WM_RC_CALLBACK_REQUEST, hostMode, 0);
}

void CSession::CreateStatusDialog()
{
    CConnectStatusDlg* pDlg = new CConnectStatusDlg(this, m_pOwner);
    // No window after construction means that creation failed. The member pointers stay null,
    // which is what the session's constructor tests.
    if (!pDlg->GetSafeHwnd()) {
        delete pDlg;
        return;
    }
    pDlg->Show(m_params.entryName, m_params.logonId, m_params.password);
    Hold hold;
    m_pStatusDlg = pDlg;
    m_hStatusDlg = pDlg->m_hWnd;
}

// From the user-interface thread the dialog is detached and closed at
// once; from a worker it is asked to close on its own thread.
void CSession::CloseStatusDialog(BOOL bBySession)
{
    CConnectStatusDlg* pDlg;
    HWND hDlg;
    {
        // Detaching first stops further posts from the workers, and a ForgetStatusDialog call made
        // during the close finds nothing to clear. The lock is released before the close itself.
        Hold hold;
        pDlg = m_pStatusDlg;
        hDlg = m_hStatusDlg;
        m_pStatusDlg = nullptr;
        m_hStatusDlg = nullptr;
    }
    if (!hDlg || !::IsWindow(hDlg))
        return;
    if (::GetWindowThreadProcessId(hDlg, nullptr) == ::GetCurrentThreadId())
        pDlg->CloseFromSession(bBySession);
    else
        ::PostMessage(hDlg, WM_SESSION_CLOSE_DIALOG, bBySession, 0);
}

void CSession::ForgetStatusDialog(CConnectStatusDlg* pDlg)
{
    Hold hold;
    // A dialog that the session has already let go must not clear the pointers of another one.
    if (m_pStatusDlg == pDlg) {
        m_pStatusDlg = nullptr;
        m_hStatusDlg = nullptr;
    }
}

BOOL CSession::MakeSessionLogName(int nSlot)
{
    char folder[MAX_PATH] = "";
    GetLocalTaskPath(folder, sizeof folder);
    std::string name = SessionLogName(nSlot);
    // Without a folder or a name the constructor opens no log, and the session runs on without
    // one.
    if (!folder[0] || name.empty())
        return FALSE;
    m_strLogPath = JoinLogPath(folder, name).c_str();
    return TRUE;
}

int CSession::OpenLink(int nOpenMode)
{
    if (m_bEnding || !m_pLink)
        return kLinkNotOpen;
    ::ResetEvent(m_hConnected);
    ::ResetEvent(m_hLost);
    // The connected and lost events were reset first because they are manual-reset: one left set
    // by the call before a callback would be taken for news of this one.
    int result = m_pLink->LoadDriver(m_openBlock.params.deviceType & 0x3F);
    if (result != kLinkOk) {
        SetStatusText(kTextInvalidDevice, TRUE);
        return result;
    }
    result = m_pLink->Open(nOpenMode, &m_openBlock);
    if (result != kLinkOk)
        SetStatusText(kTextAttemptFailed, TRUE);
    return result;
}

void CSession::CloseLink(BOOL bUnload)
{
    if (!m_pLink)
        return;
    m_pLink->Stop();
    m_pLink->Close();
    // RunConnect passes m_bDeviceChanged here, so the driver stays loaded when the callback needs
    // no other device.
    if (bUnload)
        m_pLink->UnloadDriver();
}

void CSession::RequestLogon(LPCTSTR lpszLogonId, LPCTSTR lpszPassword)
{
    // Stored before the event is set, so that the logon thread finds the request when it wakes.
    m_logon.RequestLogon(lpszLogonId, lpszPassword);
    ::SetEvent(m_hDataAvailable);
}

void CSession::ChooseCallback(const CallbackChoice& choice, LPCTSTR lpszModemName)
{
    if (choice.device == kDeviceModem && lpszModemName)
        CopyCut(m_params.callbackModem, lpszModemName, 127);
    m_logon.ChooseCallback(choice);
    ::SetEvent(m_hDataAvailable);
}

BYTE CSession::LockKeys()
{
    BYTE bits = 0;
    // The low bit is the toggle state, not whether the key is held down.
    if (::GetKeyState(VK_CAPITAL) & 1)
        bits |= kLockCaps;
    if (::GetKeyState(VK_NUMLOCK) & 1)
        bits |= kLockNum;
    if (::GetKeyState(VK_SCROLL) & 1)
        bits |= kLockScroll;
    return bits;
}

int CSession::Read(BYTE* buffer, int maxCount)
{
    int n = m_pLink ? m_pLink->Read(buffer, maxCount) : 0;
    // A failed read looks like no data to the logon steps; a lost line reaches the logon thread
    // through its event.
    return n > 0 ? n : 0;
}

BOOL CSession::LinkBusy()
{
    LinkStatus status = {};
    if (!m_pLink || m_pLink->GetStatus(&status) < 0)
        return FALSE;
    return status.bytesWaiting != 0 || status.bytesQueued != 0;
}

UINT CSession::ConnectThreadProc(LPVOID pParam)
{
    static_cast<CSession*>(pParam)->RunConnect();
    return 0;
}

UINT CSession::LogonThreadProc(LPVOID pParam)
{
    static_cast<CSession*>(pParam)->RunLogon();
    return 0;
}

UINT CSession::InSessionThreadProc(LPVOID pParam)
{
    static_cast<CSession*>(pParam)->RunInSession();
    return 0;
}

void CSession::SwitchToCallbackDevice()
{
    m_callback = m_logon.Callback();
    m_bDeviceChanged = ApplyCallbackDevice(&m_params, m_callback);
    // The open block has its own copy of the link parameters. Without this line OpenLink would
    // load the driver of the device used before.
    m_openBlock.params = m_params.linkParams;
}

void CSession::RunConnect()
{
    ::ResetEvent(m_hConnected);
    UINT statusText = kTextWaitingForConnection;
    SetStatusText(statusText);
    LRESULT result;
    if (m_nMode == kModePlace) {
        // Sent, not posted: the worker goes on once the owner's thread has handled the request,
        // with the result to test below.
        result = ::SendMessage(m_hOwner, WM_RC_OPEN_LINK, kLinkModeCall, (LPARAM)this);
    } else {
        if (m_nMode == kModeCallback) {
            statusText = kTextWaitingForCallback;
            SetStatusText(statusText);
            // The line is expected to drop before the host calls back, so a lost event and a
            // timeout both lead on to the callback; a stop ends the thread.
            HANDLE dropped[2] = {m_hStop, m_hLost};
            DWORD wait = CallbackDropWaitMs(m_params.linkParams.deviceType);   // the line that drops
            if (::WaitForMultipleObjects(2, dropped, FALSE, wait) == WAIT_OBJECT_0)
                return;
            // Comes before the close request, which carries the m_bDeviceChanged worked out here.
            SwitchToCallbackDevice();
            ::SendMessage(m_hOwner, WM_RC_CLOSE_LINK, m_bDeviceChanged, (LPARAM)this);
        }
        result = ::SendMessage(m_hOwner, WM_RC_OPEN_LINK, kLinkModeWait, (LPARAM)this);
    }
    // OpenLink has already shown the text for a failed driver or open. The stop event is tested as
    // well, since the session may have begun to end during the request.
    if (result != 0 || ::WaitForSingleObject(m_hStop, 0) == WAIT_OBJECT_0)
        return;
    SetStatusText(statusText);
    m_pLink->SetOptions(m_params.crcOn, m_params.encryptionOn, (BYTE)m_params.compressionLevel);
    m_pLink->StartSync();
    // The setting is in seconds, so 60 gives a limit of 60000 ms. The other two modes wait without
    // limit.
    DWORD limit = m_nMode == kModeCallback ? (DWORD)m_params.callbackTimeout * 1000 : INFINITE;
    HANDLE events[2] = {m_hStop, m_hConnected};
    for (;;) {
        DWORD wait = ::WaitForMultipleObjects(2, events, FALSE, limit);
        if (wait == WAIT_OBJECT_0)
            return;
        if (wait == WAIT_OBJECT_0 + 1) {
            NotifyOwner(WM_RC_CONNECTED);
            ::SetEvent(m_hDataAvailable);
            // The logon worker uses the link from here on, so this thread returns without touching
            // it again.
            StartWorker(LogonThreadProc);
            return;
        }
        if (wait == WAIT_TIMEOUT) {
            SetStatusText(kTextCallbackTimeout, TRUE);
            return;
        }
    }
}

void CSession::RunLogon()
{
    m_logon.Start(m_nMode == kModeCallback);
    HANDLE events[3] = {m_hStop, m_hLost, m_hDataAvailable};
    for (;;) {
        // The timeout lets Step run about once a second even when no data arrives.
        DWORD wait = ::WaitForMultipleObjects(3, events, FALSE, 1000);
        if (wait == WAIT_OBJECT_0)
            return;
        // DeclineCallback sets the same event, so turning down a callback ends the logon just as a
        // dropped line does.
        if (wait == WAIT_OBJECT_0 + 1) {
            SetStatusText(kTextLost, TRUE);
            StatusDialogModeOff();
            return;
        }
        if (wait != WAIT_OBJECT_0 + 2 && wait != WAIT_TIMEOUT)
            continue;
        // Read before Step, which can change it: the test after the switch concerns the state in
        // which the step began.
        LONG state = m_logon.State();
        switch (m_logon.Step()) {
        case kStepEndThread:
            return;
        case kStepStartSession:
            StartInSession();
            return;
        case kStepAwaitCallback:
            // Set before the start, because the new connect worker picks its path by the mode, and
            // the logon after it is told of the callback from the same member.
            m_nMode = kModeCallback;
            StartWorker(ConnectThreadProc);
            return;
        case kStepContinue:
            break;
        }
        // While the link still holds bytes in these two states, the next step follows at once
        // instead of after the timeout.
        if ((state == kLogonHello || state == kLogonAwaitReply) && LinkBusy())
            ::SetEvent(m_hDataAvailable);
    }
}

void CSession::StartInSession()
{
    CloseStatusDialog(TRUE);
    ::SetEvent(m_hDataAvailable);
    if (m_params.logSessionActivity && m_log.IsOpen()) {
        m_log.SetRemoteName(HostNameFromOptions(m_logon.HostOptions()).c_str());
        m_log.LogConnected();
    }
    NotifyOwner(WM_RC_SESSION_STARTED);
    // Started after the log entry and the notice to the owner, so that an early loss cannot be
    // logged or reported ahead of them.
    StartWorker(InSessionThreadProc);
}

// Input the link did not take stays here and goes first on the next pass.
bool CSession::FlushInput(BYTE* pending, int* pendingCount)
{
    if (!m_pLink->IsFramed())
        return false;   // until the host's sync, anything written would go raw
    if (*pendingCount == 0 && m_pStream)
        *pendingCount = m_pStream->TakeInput(pending, CLink::kMaxMessage);
    if (*pendingCount <= 0) {
        *pendingCount = 0;
        return false;
    }
    if (m_pLink->Write(pending, *pendingCount) != *pendingCount) {
        ++m_nInputRetries;
        return false;
    }
    *pendingCount = 0;
    // True means progress, which makes RunInSession go round again without waiting.
    return true;
}

void CSession::RunInSession()
{
    std::vector<BYTE> pending(CLink::kMaxMessage);
    int pendingCount = 0;
    HANDLE events[3] = {m_hStop, m_hLost, m_hDataAvailable};
    for (;;) {
        // Tested on each pass, because a busy pass skips the wait that includes the stop event.
        if (::WaitForSingleObject(m_hStop, 0) == WAIT_OBJECT_0)
            return;
        bool busy = FlushInput(pending.data(), &pendingCount);
        int n = m_pLink->Read(m_receive, kReceiveBufferSize);
        if (n > 0) {
            busy = true;
            if (m_pStream && !m_pStream->OnHostBytes(m_receive, n)) {
                m_bHostEnded = TRUE;
                break;
            }
        }
        // Tested after the read, so that the bytes read in this pass reach the stream before a
        // loss ends the loop.
        if (::WaitForSingleObject(m_hLost, 0) == WAIT_OBJECT_0 || m_pLink->IsBroken())
            break;
        if (!busy)
            ::WaitForMultipleObjects(3, events, FALSE, 5);
    }
    // An ending by the host is logged as a disconnect and not reported to the owner as a loss;
    // HostEnded tells the two apart.
    if (m_bHostEnded) {
        if (m_params.logSessionActivity && m_log.IsOpen())
            m_log.LogDisconnected();
        return;
    }
    if (m_params.logSessionActivity && m_log.IsOpen())
        m_log.LogLost();
    NotifyOwner(WM_RC_CONNECTION_LOST);
}
