// A length of time in whole seconds.
#pragma once

#include "String.h"

#include <ctime>

// Division truncates towards zero, so the fields of a negative span are zero or negative
// themselves: -3661 seconds gives -1 hour, -1 minute and -1 second.
class CTimeSpan {
public:
    CTimeSpan() : m_timeSpan(0) {}
    CTimeSpan(time_t time) : m_timeSpan(time) {}
    // The cast carries the day term in time_t, so 30000 days, or 2592000000 seconds, does not
    // overflow an int where time_t has 64 bits. Fields are not range-checked: 90 minutes simply
    // adds 5400 seconds.
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
        : m_timeSpan(nSecs + 60 * (nMins + 60 * (nHours + (time_t)24 * lDays))) {}

    LONG GetDays() const { return (LONG)(m_timeSpan / (24 * 3600)); }
    LONG GetTotalHours() const { return (LONG)(m_timeSpan / 3600); }
    // A field within a larger unit is one running total less what the larger unit accounts for:
    // 93784 seconds is 26 total hours, less 24 for the full day, leaving 2.
    int GetHours() const { return (int)(GetTotalHours() - GetDays() * 24); }
    LONG GetTotalMinutes() const { return (LONG)(m_timeSpan / 60); }
    int GetMinutes() const { return (int)(GetTotalMinutes() - GetTotalHours() * 60); }
    LONG GetTotalSeconds() const { return (LONG)m_timeSpan; }
    int GetSeconds() const { return (int)(GetTotalSeconds() - GetTotalMinutes() * 60); }

    CTimeSpan operator-(CTimeSpan timeSpan) const { return CTimeSpan(m_timeSpan - timeSpan.m_timeSpan); }
    CTimeSpan operator+(CTimeSpan timeSpan) const { return CTimeSpan(m_timeSpan + timeSpan.m_timeSpan); }
    const CTimeSpan& operator+=(CTimeSpan timeSpan) { m_timeSpan += timeSpan.m_timeSpan; return *this; }
    const CTimeSpan& operator-=(CTimeSpan timeSpan) { m_timeSpan -= timeSpan.m_timeSpan; return *this; }
    BOOL operator==(CTimeSpan t) const { return m_timeSpan == t.m_timeSpan; }
    BOOL operator!=(CTimeSpan t) const { return m_timeSpan != t.m_timeSpan; }
    BOOL operator<(CTimeSpan t) const { return m_timeSpan < t.m_timeSpan; }
    BOOL operator>(CTimeSpan t) const { return m_timeSpan > t.m_timeSpan; }
    BOOL operator<=(CTimeSpan t) const { return m_timeSpan <= t.m_timeSpan; }
    BOOL operator>=(CTimeSpan t) const { return m_timeSpan >= t.m_timeSpan; }

    // %D total days, %H hours within the day (00-23), %M minutes, %S
    // seconds, %% a percent sign; other characters are copied.
    CString Format(LPCTSTR pFormat) const;

private:
    time_t m_timeSpan;
};
