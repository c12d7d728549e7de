#include "ActivityLog.h"

#include <cstdarg>
#include <cstring>
#include <sys/stat.h>
#ifdef _WIN32
#include <share.h>
#endif

namespace {

time_t SystemNow() { return std::time(nullptr); }

struct LogText {
    int id;
    const char* text;
};

const LogText kLogTexts[] = {
    {kIdsMainLogName, "TESSALY.LOG"},
    {kIdsConnected, "Connected to %s on\t%s\n"},
    {kIdsDisconnected, "Disconnect from %s on\t%s\n"},
    {kIdsLost, "Lost connection with %s on\t%s\n"},
    {kIdsTotalTime, "Total connection time:\t%s\n"},
    {kIdsCopying, "Copying [%s]::%s\n\tto [%s]::%s\n"},
    {kIdsBytesCopied, "\t%ld bytes copied successfully\n"},
    {kIdsElapsed, "\tElapsed time =\t%s\n"},
    {kIdsActivity1Begun, "Generic activity 1 begun\n"},
    {kIdsActivity1Done, "Generic activity 1 completed\n"},
    {kIdsSeparator, "==============================================================================="
                    "\n"},
    {kIdsActivity2Begun, "Generic activity 2 begun\n"},
    {kIdsActivity2Done, "Generic activity 2 completed\n"},
    {kIdsActivity3Begun, "Generic activity 3 begun\n"},
    {kIdsActivity3Done, "Generic activity 3 completed\n"},
    {kIdsAtText, " at\t"},
    {kIdsUserConnected, "User %s connected on\t%s\n"},
    {kIdsUserDisconnected, "User %s disconnected on\t%s\n"},
    {kIdsUserLost, "Lost connection with user %s on\t%s\n"},
    {kIdsFailedAttempt, "Failed connection attempt by user %s on\t%s\n"},
    {kIdsSessionLogName, "SESS%d.LOG"},
    {kIdsIniFile, "DV4.INI"},
    {kIdsPathsSection, "Paths"},
    {kIdsLocalTaskPathKey, "LocalTaskPath"},
    {kIdsProgramsFolder, "\\Programs"},
};

// Names come from the host and the transfer library: a CR or LF in them
// must not forge log lines.
std::string Printable(const char* text)
{
    std::string result = text ? text : "";
    for (char& c : result)
        if ((unsigned char)c < 0x20)
            c = ' ';
    return result;
}

} // namespace

const char* LogString(int id)
{
    for (const LogText& entry : kLogTexts)
        if (entry.id == id)
            return entry.text;
    return nullptr;
}

std::string FormatLogDateTime(time_t when)
{
    char text[64];
    std::strftime(text, sizeof text, "%B %d, %Y at %H:%M:%S", std::localtime(&when));
    return text;
}

std::string FormatLogTime(time_t when)
{
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&when));
    return text;
}

// Days are not shown: 26 hours print as 02:00:00.
std::string FormatLogDuration(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", (int)(seconds / 3600 % 24), (int)(seconds / 60 % 60),
                  (int)(seconds % 60));
    return text;
}

CActivityLog::CActivityLog()
    : file_(nullptr), startTimes_(), separator_(LogString(kIdsSeparator)), atText_(LogString(kIdsAtText)),
      depth_(0), line_(), clock_(SystemNow)
{
}

CActivityLog::~CActivityLog() { Close(); }

BOOL CActivityLog::Open(const char* path, BOOL keep)
{
    if (!path || !*path)
        return FALSE;
    Close();
    path_ = path;
    auto open = [&](const char* mode) {
#ifdef _WIN32
        return _fsopen(path, mode, _SH_DENYWR);
#else
        return std::fopen(path, mode);
#endif
    };
    file_ = keep ? open("r+b") : open("w+b");
    if (!file_ && keep)
        file_ = open("w+b");
    if (!file_)
        return FALSE;
    std::fseek(file_, 0, SEEK_END);
    return TRUE;
}

void CActivityLog::Close()
{
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

BOOL CActivityLog::Append(CActivityLog& other)
{
    if (!file_ || !other.file_)
        return FALSE;
    char block[1024];
    std::fseek(file_, 0, SEEK_END);
    std::fseek(other.file_, 0, SEEK_SET);
    size_t count;
    do {
        count = std::fread(block, 1, sizeof block, other.file_);
        std::fwrite(block, 1, count, file_);
    } while (count == sizeof block);
    std::fflush(file_);
    std::fseek(other.file_, 0, SEEK_END);
    return TRUE;
}

BOOL CActivityLog::Exists(const char* path, LogFileStatus* status)
{
    if (!path)
        return FALSE;
    struct stat info;
    if (stat(path, &info) != 0)
        return FALSE;
    if (status) {
        status->size = info.st_size;
        status->modified = info.st_mtime;
    }
    return TRUE;
}

void CActivityLog::SetRemoteName(const char* name) { remoteName_ = Printable(name); }
void CActivityLog::SetLocalName(const char* name) { localName_ = Printable(name); }

// Line feeds go out as CR LF, as a text-mode file writes them.
BOOL CActivityLog::WriteText(const char* text)
{
    if (!file_ || !text)
        return FALSE;
    std::string out;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n')
            out += '\r';
        out += *c;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), file_) == out.size();
    ok = std::fflush(file_) == 0 && ok;
    return ok ? TRUE : FALSE;
}

BOOL CActivityLog::WriteSeparator() { return WriteText(separator_.c_str()); }

BOOL CActivityLog::WriteNewlines(int count)
{
    if (count <= 0)
        return file_ ? TRUE : FALSE;
    return WriteText(std::string(count, '\n').c_str());
}

// The stack holds ten start times; a push onto a full stack drops the oldest.
void CActivityLog::Push(time_t when)
{
    if (depth_ == kStackDepth) {
        std::memmove(startTimes_, startTimes_ + 1, (kStackDepth - 1) * sizeof(time_t));
        --depth_;
    }
    startTimes_[depth_++] = when;
}

bool CActivityLog::Pop(time_t* start)
{
    if (depth_ <= 0)
        return false;
    *start = startTimes_[--depth_];
    return true;
}

BOOL CActivityLog::WriteFormatted(int textId, const char* a, const char* b)
{
    const char* format = LogString(textId);
    if (!format)
        return FALSE;
    std::snprintf(line_, sizeof line_, format, a, b);  // bounded: long names are cut
    return WriteText(line_);
}

BOOL CActivityLog::LogConnected()
{
    if (!file_)
        return FALSE;
    WriteSeparator();
    time_t now = clock_();
    Push(now);
    return WriteFormatted(kIdsConnected, remoteName_.c_str(), FormatLogDateTime(now).c_str());
}

BOOL CActivityLog::EndEntry(int textId, const char* name)
{
    if (!file_ || depth_ <= 0)
        return FALSE;
    WriteNewlines(1);
    time_t now = clock_();
    time_t start = now;
    Pop(&start);
    if (!WriteFormatted(textId, name, FormatLogDateTime(now).c_str()))
        return FALSE;
    WriteFormatted(kIdsTotalTime, FormatLogDuration((long long)(now - start)).c_str(), nullptr);
    return TRUE;
}

BOOL CActivityLog::LogDisconnected() { return EndEntry(kIdsDisconnected, remoteName_.c_str()); }
BOOL CActivityLog::LogLost() { return EndEntry(kIdsLost, remoteName_.c_str()); }

BOOL CActivityLog::LogUserConnected(const char* user)
{
    if (!file_ || !user)
        return FALSE;
    WriteSeparator();
    time_t now = clock_();
    Push(now);
    return WriteFormatted(kIdsUserConnected, Printable(user).c_str(), FormatLogDateTime(now).c_str());
}

BOOL CActivityLog::LogUserDisconnected(const char* user)
{
    return user ? EndEntry(kIdsUserDisconnected, Printable(user).c_str()) : FALSE;
}

BOOL CActivityLog::LogUserLost(const char* user)
{
    return user ? EndEntry(kIdsUserLost, Printable(user).c_str()) : FALSE;
}

BOOL CActivityLog::LogFailedAttempt(const char* user)
{
    if (!file_ || !user)
        return FALSE;
    WriteSeparator();
    return WriteFormatted(kIdsFailedAttempt, Printable(user).c_str(), FormatLogDateTime(clock_()).c_str());
}

BOOL CActivityLog::WriteWithTime(std::string text, BOOL withTime, time_t now)
{
    if (withTime) {
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        text += atText_ + FormatLogTime(now) + "\n";
    }
    return WriteText(text.c_str());
}

BOOL CActivityLog::WriteElapsed(time_t now)
{
    time_t start;
    if (!Pop(&start))
        return TRUE;
    const char* format = LogString(kIdsElapsed);
    if (!format)
        return FALSE;
    std::snprintf(line_, sizeof line_, format, FormatLogDuration((long long)(now - start)).c_str());
    WriteText(line_);
    return TRUE;
}

BOOL CActivityLog::LogCopyStart(const char* firstFile, const char* secondFile, int direction,
                                BOOL withTime, BOOL push)
{
    if (!file_)
        return FALSE;
    WriteNewlines(1);
    time_t now = clock_();
    if (push)
        Push(now);
    const std::string first = Printable(firstFile), second = Printable(secondFile);
    const std::string* from;
    const std::string* to;
    switch (direction) {
    case kHostToClient: from = &remoteName_; to = &localName_; break;
    case kClientToHost: from = &localName_; to = &remoteName_; break;
    case kHostToHost: from = to = &remoteName_; break;
    case kClientToClient: from = to = &localName_; break;
    default: return FALSE;
    }
    const char* format = LogString(kIdsCopying);
    if (!format)
        return FALSE;
    std::snprintf(line_, sizeof line_, format, from->c_str(), first.c_str(), to->c_str(),
                  second.c_str());
    return WriteWithTime(line_, withTime, now);
}

BOOL CActivityLog::LogCopyDone(LONG bytes, BOOL withTime, BOOL elapsed)
{
    if (!file_)
        return FALSE;
    time_t now = clock_();
    const char* format = LogString(kIdsBytesCopied);
    if (!format)
        return FALSE;
    std::snprintf(line_, sizeof line_, format, (long)bytes);
    if (!WriteWithTime(line_, withTime, now))
        return FALSE;
    return elapsed ? WriteElapsed(now) : TRUE;
}

BOOL CActivityLog::LogActivityBegun(int index, BOOL withTime, BOOL push)
{
    static const int kTexts[3] = {kIdsActivity1Begun, kIdsActivity2Begun, kIdsActivity3Begun};
    if (!file_ || index < 0 || index > 2)
        return FALSE;
    time_t now = clock_();
    if (push)
        Push(now);
    const char* text = LogString(kTexts[index]);
    return text ? WriteWithTime(text, withTime, now) : FALSE;
}

BOOL CActivityLog::LogActivityCompleted(int index, BOOL withTime, BOOL elapsed)
{
    static const int kTexts[3] = {kIdsActivity1Done, kIdsActivity2Done, kIdsActivity3Done};
    if (!file_ || index < 0 || index > 2)
        return FALSE;
    time_t now = clock_();
    const char* text = LogString(kTexts[index]);
    if (!text || !WriteWithTime(text, withTime, now))
        return FALSE;
    return elapsed ? WriteElapsed(now) : TRUE;
}
