// The plain-text activity log: the main log TESSALY.LOG and one SESS%d.LOG
// per session slot. Entries are written as CR LF lines with dates as
// "%B %d, %Y at %H:%M:%S". A log never holds a password or logon secret.
#pragma once

#include "WinTypes.h"

#include <cstdio>
#include <ctime>
#include <string>

struct LogFileStatus {
    long long size;
    time_t modified;
};

// Where "now" comes from; tests fix it.
typedef time_t (*LogClock)();

class CActivityLog {
public:
    CActivityLog();
    ~CActivityLog();
    CActivityLog(const CActivityLog&) = delete;
    CActivityLog& operator=(const CActivityLog&) = delete;

    BOOL Open(const char* path, BOOL keep);
    void Close();
    BOOL IsOpen() const { return file_ != nullptr; }
    BOOL Append(CActivityLog& other);
    static BOOL Exists(const char* path, LogFileStatus* status = nullptr);
    void SetRemoteName(const char* name);
    void SetLocalName(const char* name);
    void SetClock(LogClock clock) { clock_ = clock; }

    BOOL WriteText(const char* text);
    BOOL WriteSeparator();
    BOOL WriteNewlines(int count);

    BOOL LogConnected();
    BOOL LogDisconnected();
    BOOL LogLost();
    BOOL LogUserConnected(const char* user);
    BOOL LogUserDisconnected(const char* user);
    BOOL LogUserLost(const char* user);
    BOOL LogFailedAttempt(const char* user);
    BOOL LogCopyStart(const char* firstFile, const char* secondFile, int direction, BOOL withTime,
                      BOOL push);
    BOOL LogCopyDone(LONG bytes, BOOL withTime, BOOL elapsed);
    BOOL LogActivityBegun(int index, BOOL withTime, BOOL push);
    BOOL LogActivityCompleted(int index, BOOL withTime, BOOL elapsed);

    static constexpr int kStackDepth = 10;
    static constexpr int kLineBytes = 1024;
    enum CopyDirection { kHostToClient = 100, kClientToHost = 101, kHostToHost = 102, kClientToClient = 103 };

private:
    void Push(time_t when);
    bool Pop(time_t* start);
    BOOL EndEntry(int textId, const char* name);
    BOOL WriteWithTime(std::string text, BOOL withTime, time_t now);
    BOOL WriteElapsed(time_t now);
    BOOL WriteFormatted(int textId, const char* a, const char* b);

    FILE* file_;
    time_t startTimes_[kStackDepth];
    std::string remoteName_;
    std::string localName_;
    std::string path_;
    std::string separator_;
    std::string atText_;
    int depth_;
    char line_[kLineBytes];
    LogClock clock_;
};

// Texts of the log, by string id.
const char* LogString(int id);
enum LogStringId {
    kIdsMainLogName = 700,
    kIdsConnected = 701,
    kIdsDisconnected = 702,
    kIdsLost = 703,
    kIdsTotalTime = 704,
    kIdsCopying = 705,
    kIdsBytesCopied = 706,
    kIdsElapsed = 707,
    kIdsActivity1Begun = 708,
    kIdsActivity1Done = 709,
    kIdsSeparator = 710,
    kIdsActivity2Begun = 712,
    kIdsActivity2Done = 713,
    kIdsActivity3Begun = 714,
    kIdsActivity3Done = 715,
    kIdsAtText = 716,
    kIdsUserConnected = 717,
    kIdsUserDisconnected = 718,
    kIdsUserLost = 719,
    kIdsFailedAttempt = 720,
    kIdsSessionLogName = 729,
    kIdsIniFile = 13001,
    kIdsPathsSection = 13002,
    kIdsLocalTaskPathKey = 13003,
    kIdsProgramsFolder = 13004,
};

// "%B %d, %Y at %H:%M:%S", "%H:%M:%S" and a span's hours within a day.
std::string FormatLogDateTime(time_t when);
std::string FormatLogTime(time_t when);
std::string FormatLogDuration(long long seconds);
