/*
 * Converts between a count of seconds and calendar fields through the C run-time. The field
 * constructors end in mktime; the accessors and formatters go the other way through BreakDown,
 * handing it a struct on their own stack so that the shared static one is not touched. A time that
 * cannot be broken down gives NULL, which the accessors turn into 0 and the formatters into an
 * empty string.
 */
#include "Time.h"

#include <cstring>

namespace {

CString FormatTm(const struct tm* ptm, LPCTSTR pFormat)
{
    if (ptm == NULL || pFormat == NULL || *pFormat == '\0')
        return CString();
    char buffer[512];
    // strftime returns 0 when the text does not fit, which gives an empty string here.
    size_t length = std::strftime(buffer, sizeof buffer, pFormat, ptm);
    return CString(buffer, (int)length);
}

}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(NULL));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    struct tm t;
    std::memset(&t, 0, sizeof t);
    // struct tm counts years from 1900 and months from 0, so March 2024 goes in as 124 and 2. A
    // negative nDST leaves it to mktime to decide whether daylight time applies.
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    t.tm_isdst = nDST;
    m_time = std::mktime(&t);
}

#ifdef _WIN32
CTime::CTime(const SYSTEMTIME& sysTime, int nDST)
    : CTime(sysTime.wYear, sysTime.wMonth, sysTime.wDay, sysTime.wHour, sysTime.wMinute, sysTime.wSecond, nDST)
{
}

CTime::CTime(const FILETIME& fileTime, int nDST)
{
    FILETIME localTime;
    SYSTEMTIME sysTime;
    // A failure in either step gives time 0 instead of an exception.
    if (!::FileTimeToLocalFileTime(&fileTime, &localTime) || !::FileTimeToSystemTime(&localTime, &sysTime)) {
        m_time = 0;
        return;
    }
    *this = CTime(sysTime, nDST);
}
#endif

// The calendar fields of a time into the caller's struct, or a static one.
static struct tm* BreakDown(time_t time, struct tm* ptm, bool local)
{
    // A later call with NULL overwrites the fields an earlier one returned.
    static struct tm s_tm;
    struct tm* target = ptm != NULL ? ptm : &s_tm;
#ifdef _WIN32
    // The C run-time's result is per thread; copy it out at once.
    struct tm* result = local ? std::localtime(&time) : std::gmtime(&time);
    if (result == NULL)
        return NULL;
    *target = *result;
    return target;
#else
    return local ? localtime_r(&time, target) : gmtime_r(&time, target);
#endif
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    return BreakDown(m_time, ptm, false);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    return BreakDown(m_time, ptm, true);
}

int CTime::GetYear() const { struct tm t; return GetLocalTm(&t) ? t.tm_year + 1900 : 0; }
int CTime::GetMonth() const { struct tm t; return GetLocalTm(&t) ? t.tm_mon + 1 : 0; }
int CTime::GetDay() const { struct tm t; return GetLocalTm(&t) ? t.tm_mday : 0; }
int CTime::GetHour() const { struct tm t; return GetLocalTm(&t) ? t.tm_hour : 0; }
int CTime::GetMinute() const { struct tm t; return GetLocalTm(&t) ? t.tm_min : 0; }
int CTime::GetSecond() const { struct tm t; return GetLocalTm(&t) ? t.tm_sec : 0; }
int CTime::GetDayOfWeek() const { struct tm t; return GetLocalTm(&t) ? t.tm_wday + 1 : 0; }

CString CTime::Format(LPCTSTR pFormat) const
{
    struct tm t;
    return FormatTm(GetLocalTm(&t), pFormat);
}

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    struct tm t;
    return FormatTm(GetGmtTm(&t), pFormat);
}
