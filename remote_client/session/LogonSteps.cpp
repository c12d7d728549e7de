/*
 * Runs the client's half of the logon handshake as a state machine driven by repeated Step calls:
 * hello, logon record, host options, callback decision, client options. Start must come first,
 * since until then the state is kLogonEnded and Step ends the thread. Bytes are matched one at a
 * time with the progress kept in members, so a sequence split over several steps still matches.
 * The identity and the callback choice are handed over under m_handOver, and an atomic flag or
 * state then tells the logon thread to pick them up. Started with awaitingCallback set, it needs
 * only an accepted hello before the session begins.
 */
#include "LogonSteps.h"

#include <cstring>

namespace {

// Zeroing all N bytes first removes a longer earlier value and supplies the terminator that
// strncpy leaves out when it cuts: with N = 16, 15 characters and a zero remain. A null source
// gives an empty string.
template <int N>
void CopyCut(char (&dest)[N], const char* source)
{
    std::memset(dest, 0, N);
    if (source)
        std::strncpy(dest, source, N - 1);
}

} // namespace

// Holds references to the channel and the parameters, so both must outlive this object.
CLogonSteps::CLogonSteps(ILogonChannel& channel, const SessionParams& params)
    : m_channel(channel), m_params(params), m_state(kLogonEnded), m_logonRequested(false),
      m_awaitingCallback(false), m_match(0), m_reasonNext(false), m_tries(0), m_helloDue(true),
      m_lastSend(0), m_payloadLength(-1), m_payloadReceived(0), m_fontIds(nullptr), m_fontCount(0),
      m_cursors(nullptr), m_cursorCount(0)
{
    std::memset(m_hello, 0, sizeof m_hello);
    std::memset(m_payload, 0, sizeof m_payload);
    std::memset(m_hostOptions, 0, sizeof m_hostOptions);
    std::memset(&m_callback, 0, sizeof m_callback);
    std::memset(m_logonId, 0, sizeof m_logonId);
    std::memset(m_password, 0, sizeof m_password);
    std::memset(m_pendingId, 0, sizeof m_pendingId);
    std::memset(m_pendingPassword, 0, sizeof m_pendingPassword);
}

CLogonSteps::~CLogonSteps()
{
    WipeBytes(m_password, sizeof m_password);
    WipeBytes(m_pendingPassword, sizeof m_pendingPassword);
}

void CLogonSteps::SetIdentity(const char* logonId, const char* password)
{
    std::lock_guard<std::mutex> hold(m_handOver);
    CopyCut(m_logonId, logonId);
    CopyCut(m_password, password);
}

// Only the pointers are kept: both arrays must stay alive until ClientOptionsStep has built its
// record.
void CLogonSteps::SetLocalTables(const DWORD* fontIds, int fontCount, const WORD* cursors, int cursorCount)
{
    m_fontIds = fontIds;
    m_fontCount = fontCount;
    m_cursors = cursors;
    m_cursorCount = cursorCount;
}

void CLogonSteps::Start(bool awaitingCallback)
{
    m_awaitingCallback = awaitingCallback;
    BuildHello(m_params, m_hello);
    m_tries = 0;
    m_helloDue = true;
    ResetMatcher();
    m_channel.SetStatus(kTextLoggingIn, false);
    m_state = kLogonHello;
}

void CLogonSteps::ResetMatcher()
{
    m_match = 0;
    m_reasonNext = false;
    m_payloadLength = -1;
    m_payloadReceived = 0;
}

bool CLogonSteps::ReadByte(BYTE* value)
{
    if (m_channel.Read(value, 1) == 1)
        return true;
    m_channel.ResetDataAvailable();
    return false;
}

void CLogonSteps::RequestLogon(const char* logonId, const char* password)
{
    {
        std::lock_guard<std::mutex> hold(m_handOver);
        CopyCut(m_pendingId, logonId);
        CopyCut(m_pendingPassword, password);
    }
    // Raised after both strings are stored, so a step that sees it finds a complete pair. Only
    // kLogonAwaitReply consumes it; a request made during the hello stays pending.
    m_logonRequested = true;
}

void CLogonSteps::ChooseCallback(const CallbackChoice& choice)
{
    {
        std::lock_guard<std::mutex> hold(m_handOver);
        m_callback = choice;
    }
    // The exchange succeeds only from kLogonCallbackChoice, so a late choice cannot restart a
    // logon that has ended. The strong form matters: a spurious failure would lose the user's
    // answer.
    LONG expected = kLogonCallbackChoice;
    m_state.compare_exchange_strong(expected, kLogonCallbackChosen);
}

LogonStepResult CLogonSteps::Step()
{
    switch (m_state.load()) {
    case kLogonHello:
        return HelloStep();
    case kLogonAwaitReply:
        if (m_logonRequested.exchange(false)) {
            {
                std::lock_guard<std::mutex> hold(m_handOver);
                std::memcpy(m_logonId, m_pendingId, sizeof m_logonId);
                std::memcpy(m_password, m_pendingPassword, sizeof m_password);
                WipeBytes(m_pendingPassword, sizeof m_pendingPassword);
            }
            SendLogon();
        }
        return ReplyStep();
    case kLogonCallbackChoice:
        m_channel.ResetDataAvailable();
        return kStepContinue;
    case kLogonCallbackChosen:
        return ClientOptionsStep();
    default:
        return kStepEndThread;
    }
}

LogonStepResult CLogonSteps::HelloStep()
{
    // The unsigned difference stays right when the clock wraps. With no answer, hellos go out at
    // 0, 5 and so on up to 30 seconds; the eighth, due at 35 seconds, gives up instead.
    if (m_helloDue || m_channel.Now() - m_lastSend >= kHelloIntervalMs) {
        if (m_tries >= kMaxHellos) {
            m_channel.Notify(WM_RC_HOST_NO_ANSWER);
            m_channel.SetConnectionLost();
            return kStepContinue;
        }
        m_helloDue = false;
        ++m_tries;
        m_lastSend = m_channel.Now();
        m_channel.SendBlock(m_hello, kHelloSize);
        return kStepContinue;
    }
    BYTE b;
    for (int n = 0; n < kBytesPerStep && ReadByte(&b); ++n) {
        if (m_reasonNext) {
            m_reasonNext = false;
            m_match = 0;
            if (b == kRefusedEncryptionRequired) {
                m_channel.SetStatus(kTextEncryptionRequired, true);
                m_channel.Notify(WM_RC_ENCRYPTION_REQUIRED);
                m_state = kLogonEnded;
                return kStepEndThread;
            }
            m_channel.Notify(WM_RC_HELLO_REFUSED);
            // Makes the next step send a hello at once rather than after the interval; it still
            // counts towards the seven.
            m_helloDue = true;
            return kStepContinue;
        }
        if (m_match == 0) {
            m_match = b == kLogonEsc ? 1 : 0;
        } else if (b == kLogonAck) {
            ResetMatcher();
            m_tries = 0;
            m_state = kLogonAwaitReply;
            // On the host's call back no logon record goes out; the next step starts the session
            // through ReplyStep.
            if (!m_awaitingCallback) {
                m_channel.Notify(WM_RC_HELLO_ACCEPTED);
                SendLogon();
            }
            return kStepContinue;
        } else if (b == kLogonNak) {
            m_reasonNext = true;
        } else {
            m_match = 0;  // not taken as an ESC: ESC ESC ACK is no acceptance
        }
    }
    return kStepContinue;
}

void CLogonSteps::SendLogon()
{
    m_channel.SetStatus(kTextSendingLogon, false);
    BYTE record[kLogonRecordSize];
    {
        // The lock covers reading the identity but not the send, which may wait and would hold up
        // the status dialog.
        std::lock_guard<std::mutex> hold(m_handOver);
        BuildLogonRecord(m_params.computerName, m_logonId, m_password, record);
    }
    m_channel.SendBlock(record, kLogonRecordSize);
    WipeBytes(record, sizeof record);
    ResetMatcher();
}

LogonStepResult CLogonSteps::ReplyStep()
{
    // Returns before reading, so whatever follows the host's ACK stays on the link for the
    // session.
    if (m_awaitingCallback)
        return kStepStartSession;
    static const BYTE kPattern[4] = {kLogonEsc, kLogonEsc, 'O', 'P'};
    BYTE b;
    // The cap gives control back to Step, so a new logon request is noticed even while the host
    // keeps sending.
    for (int n = 0; n < kBytesPerStep && ReadByte(&b); ++n) {
        if (m_payloadLength >= 0) {
            // Bytes past 184 are counted but dropped, so a longer payload is still consumed to its
            // end: of 200 bytes the last 16 are discarded.
            if (m_payloadReceived < kHostOptionsSize)
                m_payload[m_payloadReceived] = b;
            if (++m_payloadReceived == m_payloadLength)
                return OptionsComplete();
            continue;
        }
        if (m_reasonNext)
            return Refused(b);
        // NAK counts only straight after the first ESC. Otherwise m_match goes from 0 to 4 through
        // the pattern and from 4 to 6 through the length.
        if (m_match == 1 && b == kLogonNak) {
            m_reasonNext = true;
        } else if (m_match < 4 && b == kPattern[m_match]) {
            ++m_match;
        } else if (m_match >= 4) {
            m_lengthBytes[m_match - 4] = b;
            if (++m_match == 6) {
                // Low byte first: B8 00 gives 184. A zero length has to complete right here, since
                // no payload byte follows to trigger it.
                m_payloadLength = m_lengthBytes[0] | m_lengthBytes[1] << 8;
                m_payloadReceived = 0;
                if (m_payloadLength == 0)
                    return OptionsComplete();
            }
        } else {
            m_match = b == kLogonEsc ? 1 : 0;
        }
    }
    return kStepContinue;
}

// An invalid ID or a please-wait leaves the state at kLogonAwaitReply, so reading goes on and
// RequestLogon can send another record. The other reasons end the thread.
LogonStepResult CLogonSteps::Refused(BYTE reason)
{
    ResetMatcher();
    UINT text;
    switch (reason) {
    case kLogonInvalidId:
        m_channel.SetStatus(kTextInvalidLogon, false);
        m_channel.EnableLogonControls(true);
        m_channel.Notify(WM_RC_LOGON_INVALID);
        return kStepContinue;
    case kLogonPleaseWait:
        m_channel.SetStatus(kTextPleaseWait, false);
        return kStepContinue;
    case kLogonRejected: text = kTextRejected; break;
    case kLogonMaxTime: text = kTextMaxTime; break;
    default: text = kTextMaxAttempts; break;
    }
    m_channel.SetStatus(text, true);
    m_channel.Notify(WM_RC_LOGON_FAILED);
    m_state = kLogonEnded;
    return kStepEndThread;
}

LogonStepResult CLogonSteps::OptionsComplete()
{
    // Worked out before ResetMatcher sets the length back to -1.
    int kept = m_payloadLength < kHostOptionsSize ? m_payloadLength : kHostOptionsSize;
    KeepHostOptions(m_payload, kept, m_hostOptions);
    ResetMatcher();
    CallbackChoice choice;
    CallbackDecision decision = DecideCallback(m_params, m_hostOptions, &choice);
    {
        std::lock_guard<std::mutex> hold(m_handOver);
        m_callback = choice;
    }
    if (decision == kCallbackAskUser) {
        // Must precede the question: an answer arriving in any other state would fail the exchange
        // in ChooseCallback and be lost.
        m_state = kLogonCallbackChoice;
        m_channel.AskCallbackChoice(m_hostOptions[kHostCallbackModeOffset]);
        return kStepContinue;
    }
    m_state = kLogonCallbackChosen;
    return ClientOptionsStep();
}

LogonStepResult CLogonSteps::ClientOptionsStep()
{
    ClientOptionsInput input;
    input.params = &m_params;
    {
        std::lock_guard<std::mutex> hold(m_handOver);
        input.callback = m_callback;
    }
    input.lockKeys = m_channel.LockKeys();
    input.fontIds = m_fontIds;
    input.fontCount = m_fontCount;
    input.cursorSignatures = m_cursors;
    input.cursorCount = m_cursorCount;
    BYTE record[kMaxClientOptionsRecord];
    int size = BuildClientOptionsRecord(input, record, sizeof record);
    m_channel.SendBlock(record, size);
    m_state = kLogonEnded;
    return input.callback.requested ? kStepAwaitCallback : kStepStartSession;
}
