/*
 * Expands a format string one character at a time, replacing % codes with fields of the span. For
 * 93784 seconds, "%D %H:%M:%S" gives "1 02:03:04".
 */
#include "TimeSpan.h"

#include <cstdio>

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    CString result;
    char field[32];
    for (LPCTSTR p = pFormat; *p != '\0'; ++p) {
        // A lone % at the end is copied, which keeps the ++p below from stepping onto the
        // terminator.
        if (*p != '%' || p[1] == '\0') {
            result += *p;
            continue;
        }
        switch (*++p) {
        case 'D': std::snprintf(field, sizeof field, "%ld", (long)GetDays()); break;
        case 'H': std::snprintf(field, sizeof field, "%02d", GetHours()); break;
        case 'M': std::snprintf(field, sizeof field, "%02d", GetMinutes()); break;
        case 'S': std::snprintf(field, sizeof field, "%02d", GetSeconds()); break;
        case '%': std::snprintf(field, sizeof field, "%%"); break;
        default: std::snprintf(field, sizeof field, "%%%c", *p); break;
        }
        result += field;
    }
    return result;
}
