/*
 * Writes a plain-text log of connections, file copies and activities through one open file. The
 * Log calls take the time once from the clock, fill a string-table text into the shared line
 * buffer and pass it to WriteText, which makes the line ends and flushes. Calls that begin
 * something can push their start time on a small stack, and the calls that end it pop the newest
 * one to print a duration, so begins and ends have to nest. The two machine names must be set
 * before entries that print them, and a Log call without an open file returns FALSE.
 */
#include "ActivityLog.h"

#include "resources/SessionResource.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

CTime SystemNow() { return CTime::GetCurrentTime(); }

// Names come from the host and the transfer library: a CR or LF in them
// must not forge log lines.
CString Printable(LPCTSTR text)
{
    CString result = text ? text : "";
    // The cast matters: as plain signed chars, bytes from 0x80 up would be negative, compare below
    // 0x20 and be blanked.
    for (int i = 0; i < result.GetLength(); ++i)
        if ((unsigned char)result[i] < 0x20)
            result.SetAt(i, ' ');
    return result;
}

} // namespace

CString FormatLogDateTime(CTime when) { return when.Format("%B %d, %Y at %H:%M:%S"); }
CString FormatLogTime(CTime when) { return when.Format("%H:%M:%S"); }

// Hours in full: a session of 26 hours prints as 26:00:00.
CString FormatLogDuration(CTimeSpan span)
{
    CString text;
    text.Format("%02ld:%02d:%02d", (long)span.GetTotalHours(), span.GetMinutes(), span.GetSeconds());
    return text;
}

CActivityLog::CActivityLog() : m_depth(0), m_clock(SystemNow)
{
    m_line[0] = 0;
    m_separator.LoadString(IDS_LOG_SEPARATOR);
    m_atText.LoadString(IDS_LOG_AT);
}

CActivityLog::~CActivityLog() { Close(); }

// The bytes are written as they are, with CR LF made here, so that the file
// is the same text-mode file on every platform.
BOOL CActivityLog::Open(LPCTSTR path, BOOL keep)
{
    if (!path || !*path)
        return FALSE;
    // An object holds one file at a time, so a log still open is closed first. Start times stay on
    // the stack across this.
    Close();
    m_path = path;
    const UINT mode = CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary;
    BOOL opened = m_file.Open(path, keep ? mode : mode | CFile::modeCreate);
    // modeCreate empties an existing file, so a kept log is first opened without it and created
    // only when that fails, as it does when there is no file yet.
    if (!opened && keep)
        opened = m_file.Open(path, mode | CFile::modeCreate);
    if (!opened)
        return FALSE;
    try {
        m_file.SeekToEnd();
    } catch (CException* e) {
        e->Delete();
    }
    return TRUE;
}

void CActivityLog::Close()
{
    if (IsOpen())
        m_file.Close();
}

BOOL CActivityLog::Append(CActivityLog& other)
{
    if (!IsOpen() || !other.IsOpen())
        return FALSE;
    BYTE* block = new (std::nothrow) BYTE[1024];
    if (!block)
        return FALSE;
    try {
        m_file.SeekToEnd();
        other.m_file.SeekToBegin();
        UINT count;
        // A short block marks the end. A log of 2048 bytes takes three reads, of 1024, 1024 and 0
        // bytes, and the last write adds nothing.
        do {
            count = other.m_file.Read(block, 1024);
            m_file.Write(block, count);
        } while (count == 1024);
        m_file.Flush();
        // Reading moved the other log's position; back at the end, its next entry is appended
        // again.
        other.m_file.SeekToEnd();
    } catch (CException* e) {
        // What was copied stays; the caller must keep the other log, whose
        // entries did not all arrive.
        e->Delete();
        delete[] block;
        return FALSE;
    }
    delete[] block;
    return TRUE;
}

BOOL CActivityLog::Exists(LPCTSTR path, CFileStatus* status)
{
    if (!path)
        return FALSE;
    CFileStatus found;
    if (!CFile::GetStatus(path, found))
        return FALSE;
    if (status)
        *status = found;
    return TRUE;
}

void CActivityLog::SetRemoteName(LPCTSTR name) { m_remoteName = Printable(name); }
void CActivityLog::SetLocalName(LPCTSTR name) { m_localName = Printable(name); }

BOOL CActivityLog::WriteText(LPCTSTR text)
{
    if (!IsOpen() || !text)
        return FALSE;
    CString out;
    // Each LF gains a CR before it, so callers pass bare LF; a CR LF would come out as CR CR LF.
    for (LPCTSTR c = text; *c; ++c) {
        if (*c == '\n')
            out += '\r';
        out += *c;
    }
    try {
        m_file.Write((LPCTSTR)out, out.GetLength());
        // The flush hands each text to the system at once, so an entry is not lost in the stream
        // buffer if the program dies.
        m_file.Flush();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CActivityLog::WriteSeparator() { return WriteText(m_separator); }

BOOL CActivityLog::WriteNewlines(int count)
{
    if (count <= 0)
        return IsOpen();
    CString lines('\n', count);
    return WriteText(lines);
}

// The stack holds ten start times; a push onto a full stack drops the oldest.
void CActivityLog::Push(CTime when)
{
    if (m_depth == kStackDepth) {
        // With ten times held, entries 1 to 9 move down to 0 to 8 and the new one takes place 9.
        for (int i = 1; i < kStackDepth; ++i)
            m_startTimes[i - 1] = m_startTimes[i];
        --m_depth;
    }
    m_startTimes[m_depth++] = when;
}

BOOL CActivityLog::Pop(CTime* start)
{
    if (m_depth <= 0)
        return FALSE;
    *start = m_startTimes[--m_depth];
    return TRUE;
}

// Formats into the line buffer. Overlong names are cut, never overrun it,
// and a cut text still ends its line, so that the next entry starts its own.
void CActivityLog::FormatLine(LPCTSTR format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    // vsnprintf returns the length the whole text would have had, so 1024 or more means it was
    // cut. The terminator is then at index 1023, and index 1022 becomes the line end.
    int length = std::vsnprintf(m_line, kLineChars, format, arguments);
    va_end(arguments);
    if (length >= kLineChars)
        m_line[kLineChars - 2] = '\n';
}

// One text of the string table with up to two values.
BOOL CActivityLog::WriteLine(UINT textId, LPCTSTR first, LPCTSTR second)
{
    CString format;
    if (!format.LoadString(textId))
        return FALSE;
    // The format comes from the string table and may use at most these two string values; one that
    // uses fewer ignores the rest.
    FormatLine(format, first, second);
    return WriteText(m_line);
}

// A line that follows an entry's first one: when its text is missing the
// entry keeps the result of what it wrote before.
BOOL CActivityLog::WriteFollowingLine(UINT textId, LPCTSTR value)
{
    CString format;
    if (!format.LoadString(textId))
        return TRUE;
    FormatLine(format, value);
    return WriteText(m_line);
}

BOOL CActivityLog::LogConnected()
{
    if (!IsOpen())
        return FALSE;
    BOOL written = WriteSeparator();
    CTime now = m_clock();
    Push(now);
    // WriteLine stands before written so that the entry is still tried when the separator failed.
    return WriteLine(IDS_LOG_CONNECTED, m_remoteName, FormatLogDateTime(now)) && written;
}

BOOL CActivityLog::EndEntry(UINT textId, LPCTSTR name)
{
    if (!IsOpen() || m_depth <= 0)
        return FALSE;
    BOOL written = WriteNewlines(1);
    CTime now = m_clock();
    CTime start = now;
    // Popped before the entry line is written, so a failure there does not leave this start for a
    // later end.
    Pop(&start);
    if (!WriteLine(textId, name, FormatLogDateTime(now)))
        return FALSE;
    return WriteFollowingLine(IDS_LOG_TOTAL_TIME, FormatLogDuration(now - start)) && written;
}

BOOL CActivityLog::LogDisconnected() { return EndEntry(IDS_LOG_DISCONNECTED, m_remoteName); }
BOOL CActivityLog::LogLost() { return EndEntry(IDS_LOG_LOST, m_remoteName); }

BOOL CActivityLog::LogUserConnected(LPCTSTR user)
{
    if (!IsOpen() || !user)
        return FALSE;
    BOOL written = WriteSeparator();
    CTime now = m_clock();
    Push(now);
    return WriteLine(IDS_LOG_USER_CONNECTED, Printable(user), FormatLogDateTime(now)) && written;
}

BOOL CActivityLog::LogUserDisconnected(LPCTSTR user)
{
    return user ? EndEntry(IDS_LOG_USER_DISCONNECTED, Printable(user)) : FALSE;
}

BOOL CActivityLog::LogUserLost(LPCTSTR user)
{
    return user ? EndEntry(IDS_LOG_USER_LOST, Printable(user)) : FALSE;
}

BOOL CActivityLog::LogFailedAttempt(LPCTSTR user)
{
    if (!IsOpen() || !user)
        return FALSE;
    BOOL written = WriteSeparator();
    return WriteLine(IDS_LOG_FAILED_ATTEMPT, Printable(user), FormatLogDateTime(m_clock())) && written;
}

BOOL CActivityLog::WriteWithTime(CString text, BOOL withTime, CTime now)
{
    if (withTime) {
        // The time belongs on the same line, so the text's own line end comes off first and is put
        // back after the time.
        if (!text.IsEmpty() && text[text.GetLength() - 1] == '\n')
            text = text.Left(text.GetLength() - 1);
        text += m_atText + FormatLogTime(now) + "\n";
    }
    return WriteText(text);
}

BOOL CActivityLog::WriteElapsed(CTime now)
{
    CTime start;
    // No start time is no error: the entry simply gets no elapsed line.
    if (!Pop(&start))
        return TRUE;
    return WriteFollowingLine(IDS_LOG_ELAPSED, FormatLogDuration(now - start));
}

BOOL CActivityLog::LogCopyStart(LPCTSTR firstFile, LPCTSTR secondFile, int direction, BOOL withTime,
                                BOOL push)
{
    if (!IsOpen())
        return FALSE;
    BOOL written = WriteNewlines(1);
    CTime now = m_clock();
    if (push)
        Push(now);
    const CString* from;
    const CString* to;
    switch (direction) {
    case kHostToClient: from = &m_remoteName; to = &m_localName; break;
    case kClientToHost: from = &m_localName; to = &m_remoteName; break;
    case kHostToHost: from = to = &m_remoteName; break;
    case kClientToClient: from = to = &m_localName; break;
    default: return FALSE;
    }
    CString format;
    if (!format.LoadString(IDS_LOG_COPYING))
        return FALSE;
    // The casts are needed because a CString is not converted when passed through the ellipsis.
    // The Printable temporaries live until the call returns, by which time their text is in
    // m_line.
    FormatLine(format, (LPCTSTR)*from, (LPCTSTR)Printable(firstFile), (LPCTSTR)*to, (LPCTSTR)Printable(secondFile));
    return WriteWithTime(m_line, withTime, now) && written;
}

BOOL CActivityLog::LogCopyDone(LONG bytes, BOOL withTime, BOOL elapsed)
{
    if (!IsOpen())
        return FALSE;
    CTime now = m_clock();
    CString format;
    if (!format.LoadString(IDS_LOG_BYTES_COPIED))
        return FALSE;
    FormatLine(format, (long)bytes);
    if (!WriteWithTime(m_line, withTime, now))
        return FALSE;
    // Ask for the elapsed time only when the matching start was pushed; otherwise an outer entry's
    // time, such as the connection's, is popped.
    return elapsed ? WriteElapsed(now) : TRUE;
}

BOOL CActivityLog::LogActivityBegun(int index, BOOL withTime, BOOL push)
{
    static const UINT kTexts[3] = {IDS_LOG_ACTIVITY1_BEGUN, IDS_LOG_ACTIVITY2_BEGUN, IDS_LOG_ACTIVITY3_BEGUN};
    if (!IsOpen() || index < 0 || index > 2)
        return FALSE;
    CTime now = m_clock();
    if (push)
        Push(now);
    CString text;
    return text.LoadString(kTexts[index]) ? WriteWithTime(text, withTime, now) : FALSE;
}

BOOL CActivityLog::LogActivityCompleted(int index, BOOL withTime, BOOL elapsed)
{
    static const UINT kTexts[3] = {IDS_LOG_ACTIVITY1_DONE, IDS_LOG_ACTIVITY2_DONE, IDS_LOG_ACTIVITY3_DONE};
    if (!IsOpen() || index < 0 || index > 2)
        return FALSE;
    CTime now = m_clock();
    CString text;
    if (!text.LoadString(kTexts[index]) || !WriteWithTime(text, withTime, now))
        return FALSE;
    return elapsed ? WriteElapsed(now) : TRUE;
}
