// A moment in whole seconds since 1 January 1970 (UTC); the calendar
// accessors and Format work in local time, FormatGmt in UTC.
#pragma once

#include "TimeSpan.h"

#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class CTime {
public:
    static CTime GetCurrentTime();

    CTime() : m_time(0) {}
    CTime(time_t time) : m_time(time) {}
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
#ifdef _WIN32
    CTime(const SYSTEMTIME& sysTime, int nDST = -1);
    CTime(const FILETIME& fileTime, int nDST = -1);
#endif

    time_t GetTime() const { return m_time; }
    // Each gives a struct owned by the caller's buffer (NULL: a static one).
    struct tm* GetGmtTm(struct tm* ptm = NULL) const;
    struct tm* GetLocalTm(struct tm* ptm = NULL) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;   // 1 = Sunday

    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan timeSpan) const { return CTime(m_time - timeSpan.GetTotalSeconds()); }
    CTime operator+(CTimeSpan timeSpan) const { return CTime(m_time + timeSpan.GetTotalSeconds()); }
    const CTime& operator+=(CTimeSpan timeSpan) { m_time += timeSpan.GetTotalSeconds(); return *this; }
    const CTime& operator-=(CTimeSpan timeSpan) { m_time -= timeSpan.GetTotalSeconds(); return *this; }
    BOOL operator==(CTime t) const { return m_time == t.m_time; }
    BOOL operator!=(CTime t) const { return m_time != t.m_time; }
    BOOL operator<(CTime t) const { return m_time < t.m_time; }
    BOOL operator>(CTime t) const { return m_time > t.m_time; }
    BOOL operator<=(CTime t) const { return m_time <= t.m_time; }
    BOOL operator>=(CTime t) const { return m_time >= t.m_time; }

    // strftime formats (C run-time month and day names).
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;

private:
    time_t m_time;
};
