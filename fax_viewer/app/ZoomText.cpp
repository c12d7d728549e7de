/*
 * Turns a zoom ratio into percentage text and back in integer arithmetic, with the separator and
 * percent sign handed in by the caller. Parsing checks the form of the text; the range is a
 * separate test that the caller makes afterwards.
 */
#include "ZoomText.h"

#include <cstring>

namespace
{
const int kMaxZoomText = 16;

bool IsDigit(TCHAR c)
{
    return c >= '0' && c <= '9';
}

LPCTSTR SkipBlanks(LPCTSTR p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}
}

CString FormatZoomText(const CZoomRatio& zoom, LPCTSTR lpszSeparator, LPCTSTR lpszPercent)
{
    int v = ScaleInt(10000, zoom);
    if (v == 0)
        return CString();
    CString text;
    // v counts hundredths of a percent: 1/8 is 1250 and shows as 12.5, while 1/16 is 625 and needs
    // both decimals.
    if (v % 10 == 0 || v >= 1000)
    {
        int tenths = (v + 5) / 10;
        if (tenths % 10 == 0)
            text.Format("%d%s", tenths / 10, lpszPercent);
        else
            text.Format("%d%s%d%s", tenths / 10, lpszSeparator, tenths % 10, lpszPercent);
    }
    else
    {
        text.Format("%d%s%02d%s", v / 100, lpszSeparator, v % 100, lpszPercent);
    }
    return text.GetLength() > kMaxZoomText ? text.Left(kMaxZoomText) : text;
}

BOOL ParseZoomText(LPCTSTR lpszText, LPCTSTR lpszSeparator, LPCTSTR lpszPercent, CZoomRatio& out)
{
    out = CZoomRatio(0, 100);
    LPCTSTR p = SkipBlanks(lpszText);
    // The bound keeps the number from overflowing. In "12345" reading stops at 1234, and the 5
    // left over makes the final test fail.
    for (; IsDigit(*p) && out.m_nNum < 1001; ++p)
        out.m_nNum = out.m_nNum * 10 + (*p - '0');
    size_t nSeparator = strlen(lpszSeparator);
    if (nSeparator > 0 && strncmp(p, lpszSeparator, nSeparator) == 0)
    {
        p += nSeparator;
        for (; IsDigit(*p); ++p)
        {
            // Digits beyond the precision kept are skipped, not refused: "12.3456" stays 123/1000,
            // while "6.25" gets to 625/10000.
            if ((out.m_nNum < 1000 && out.m_nDen < 1000) || (out.m_nNum < 100 && out.m_nDen < 10000))
            {
                out.m_nNum = out.m_nNum * 10 + (*p - '0');
                out.m_nDen *= 10;
            }
        }
    }
    p = SkipBlanks(p);
    return *p == '\0' || strcmp(p, lpszPercent) == 0;
}

BOOL IsZoomInDialogRange(const CZoomRatio& zoom)
{
    int v = ScaleInt(1000, zoom);
    // v counts tenths of a percent, so 10 is 1 % and 2000 is 200 %.
    return v >= 10 && v <= 2000;
}
