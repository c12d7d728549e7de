// The logon thread's work, one step at a time, over a narrow channel to the
// link and the session's windows, so that it runs the same in the session's
// thread and in a test. Only the logon thread calls Step; the status dialog
// hands its requests over through RequestLogon and ChooseCallback, which
// only store and flag (the logon thread does the sending).
#pragma once

#include "LogonRecords.h"
#include "SessionMessages.h"

#include <atomic>
#include <mutex>

// What a step needs of the session around it.
class ILogonChannel {
public:
    virtual ~ILogonChannel() {}
    virtual int Read(BYTE* buffer, int maxCount) = 0;
    // Sends with the wait: true when the link took the whole block.
    virtual bool SendBlock(const BYTE* data, int count) = 0;
    virtual void ResetDataAvailable() = 0;
    virtual void SetConnectionLost() = 0;
    virtual void Notify(UINT message) = 0;               // to the owner, lParam 0
    virtual void AskCallbackChoice(int hostMode) = 0;    // to the status dialog
    virtual void SetStatus(UINT textId, bool failed) = 0;
    virtual void EnableLogonControls(bool on) = 0;
    virtual BYTE LockKeys() = 0;
    virtual DWORD Now() = 0;
};

enum LogonState : LONG {
    kLogonEnded = 0,
    kLogonHello = 1,
    kLogonAwaitReply = 2,
    kLogonCallbackChoice = 4,
    kLogonCallbackChosen = 5,
};

enum LogonStepResult {
    kStepContinue,        // run the loop again
    kStepEndThread,       // logon is over without a session
    kStepStartSession,    // the session proper starts
    kStepAwaitCallback,   // the line drops; wait for the host's call
};

// Status texts.
enum LogonText : UINT {
    kTextLoggingIn = 4019,
    kTextSendingLogon = 4020,
    kTextInvalidLogon = 4024,
    kTextMaxAttempts = 4026,
    kTextPleaseWait = 4028,
    kTextEncryptionRequired = 4029,
    kTextRejected = 4031,
    kTextMaxTime = 4033,
};

class CLogonSteps {
public:
    static constexpr int kMaxHellos = 7;
    static constexpr DWORD kHelloIntervalMs = 5000;
    static constexpr int kBytesPerStep = 256;

    CLogonSteps(ILogonChannel& channel, const SessionParams& params);
    ~CLogonSteps();

    // Begins (again) with the hello; `awaitingCallback` on the host's call back.
    void Start(bool awaitingCallback);
    LogonStepResult Step();
    LONG State() const { return m_state; }

    // The user's logon ID and password (cut to 15 characters); the next step
    // sends a new logon record. Any thread.
    void RequestLogon(const char* logonId, const char* password);
    // The user's callback choice; logon state 5 is written last. Any thread.
    void ChooseCallback(const CallbackChoice& choice);
    // The identity of the first logon record.
    void SetIdentity(const char* logonId, const char* password);

    void SetLocalTables(const DWORD* fontIds, int fontCount, const WORD* cursors, int cursorCount);

    const BYTE* HostOptions() const { return m_hostOptions; }
    const CallbackChoice& Callback() const { return m_callback; }
    int HellosSent() const { return m_tries; }

private:
    LogonStepResult HelloStep();
    LogonStepResult ReplyStep();
    LogonStepResult ClientOptionsStep();
    LogonStepResult Refused(BYTE reason);
    LogonStepResult OptionsComplete();
    void SendLogon();
    void ResetMatcher();
    bool ReadByte(BYTE* value);

    ILogonChannel& m_channel;
    const SessionParams& m_params;
    std::atomic<LONG> m_state;
    std::atomic<bool> m_logonRequested;
    std::mutex m_handOver;   // the pending identity and the callback choice
    bool m_awaitingCallback;
    BYTE m_hello[kHelloSize];
    int m_match;
    bool m_reasonNext;
    int m_tries;
    bool m_helloDue;
    DWORD m_lastSend;
    int m_payloadLength;
    int m_payloadReceived;
    BYTE m_payload[kHostOptionsSize];
    BYTE m_lengthBytes[2];
    BYTE m_hostOptions[kHostOptionsSize];
    CallbackChoice m_callback;
    char m_logonId[kLogonTextChars + 1];
    char m_password[kLogonTextChars + 1];
    char m_pendingId[kLogonTextChars + 1];
    char m_pendingPassword[kLogonTextChars + 1];
    const DWORD* m_fontIds;
    int m_fontCount;
    const WORD* m_cursors;
    int m_cursorCount;
};
