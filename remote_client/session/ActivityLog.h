// The plain-text activity log: the main log TESSALY.LOG and one SESS%d.LOG
// per session slot. Entries are written as CR LF lines with dates as
// "%B %d, %Y at %H:%M:%S". A log never holds a password or logon secret.
#pragma once

#include "Framework.h"

// Where "now" comes from; tests fix it.
typedef CTime (*LogClock)();

class CActivityLog : public CObject {
public:
    CActivityLog();
    ~CActivityLog() override;

    BOOL Open(LPCTSTR path, BOOL keep);
    void Close();
    BOOL IsOpen() const { return m_file.m_pStream != NULL; }
    BOOL Append(CActivityLog& other);
    static BOOL Exists(LPCTSTR path, CFileStatus* status = NULL);
    void SetRemoteName(LPCTSTR name);
    void SetLocalName(LPCTSTR name);
    void SetClock(LogClock clock) { m_clock = clock; }

    BOOL WriteText(LPCTSTR text);
    BOOL WriteSeparator();
    BOOL WriteNewlines(int count);

    BOOL LogConnected();
    BOOL LogDisconnected();
    BOOL LogLost();
    BOOL LogUserConnected(LPCTSTR user);
    BOOL LogUserDisconnected(LPCTSTR user);
    BOOL LogUserLost(LPCTSTR user);
    BOOL LogFailedAttempt(LPCTSTR user);
    BOOL LogCopyStart(LPCTSTR firstFile, LPCTSTR secondFile, int direction, BOOL withTime, BOOL push);
    BOOL LogCopyDone(LONG bytes, BOOL withTime, BOOL elapsed);
    BOOL LogActivityBegun(int index, BOOL withTime, BOOL push);
    BOOL LogActivityCompleted(int index, BOOL withTime, BOOL elapsed);

    enum { kStackDepth = 10, kLineChars = 1024 };
    enum CopyDirection { kHostToClient = 100, kClientToHost = 101, kHostToHost = 102, kClientToClient = 103 };

private:
    CActivityLog(const CActivityLog&);
    void operator=(const CActivityLog&);

    void Push(CTime when);
    BOOL Pop(CTime* start);
    BOOL EndEntry(UINT textId, LPCTSTR name);
    void FormatLine(LPCTSTR format, ...);
    BOOL WriteLine(UINT textId, LPCTSTR first, LPCTSTR second);
    BOOL WriteFollowingLine(UINT textId, LPCTSTR value);
    BOOL WriteWithTime(CString text, BOOL withTime, CTime now);
    BOOL WriteElapsed(CTime now);

    CStdioFile m_file;
    CTime m_startTimes[kStackDepth];
    CString m_remoteName;
    CString m_localName;
    CString m_path;
    CString m_separator;
    CString m_atText;
    int m_depth;
    TCHAR m_line[kLineChars];
    LogClock m_clock;
};

// "%B %d, %Y at %H:%M:%S", "%H:%M:%S", and a span in hours (all of them), minutes, seconds.
CString FormatLogDateTime(CTime when);
CString FormatLogTime(CTime when);
CString FormatLogDuration(CTimeSpan span);
