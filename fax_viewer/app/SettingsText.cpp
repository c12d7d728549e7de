/*
 * Converts settings values between text and number lists, with colours handled as lists of three.
 * Both parsers first fill their output with defaults and then let one scanner overwrite the
 * entries the text supplies.
 */
#include "SettingsText.h"

#include <climits>
#include <cstdint>

namespace
{
const int kMaxDigits = 20;

bool IsDigit(TCHAR c)
{
    return c >= '0' && c <= '9';
}
}

void ParseIntListInto(LPCTSTR lpszText, int* pValues, int nCount)
{
    LPCTSTR p = lpszText;
    for (int i = 0; i < nCount; ++i)
    {
        while (*p != '\0' && !IsDigit(*p))
            ++p;
        // Running out of text leaves this entry and the later ones as the caller set them.
        if (*p == '\0')
            return;
        // Twenty digits overflow even 64 bits: stop growing at INT_MAX.
        int64_t value = 0;
        int nDigits = 0;
        for (; IsDigit(*p); ++p)
        {
            if (nDigits++ >= kMaxDigits)
                continue;
            value = value * 10 + (*p - '0');
            // Capping after each digit keeps the next multiplication by ten well within 64 bits.
            if (value > INT_MAX)
                value = INT_MAX;
        }
        pValues[i] = (int)value;
    }
}

void ParseIntList(LPCTSTR lpszText, int* pValues, int nCount, int nDefault)
{
    for (int i = 0; i < nCount; ++i)
        pValues[i] = nDefault;
    ParseIntListInto(lpszText, pValues, nCount);
}

CString FormatIntList(const int* pValues, int nCount)
{
    CString text;
    for (int i = 0; i < nCount; ++i)
    {
        CString number;
        number.Format("%d", pValues[i]);
        if (i > 0)
            text += ",";
        text += number;
    }
    return text;
}

COLORREF ParseColor(LPCTSTR lpszText, COLORREF crDefault)
{
    int rgb[3] = { GetRValue(crDefault), GetGValue(crDefault), GetBValue(crDefault) };
    // Seeded with the default's components, so "10" over white gives 10,255,255.
    ParseIntListInto(lpszText, rgb, 3);
    return RGB(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

CString FormatColor(COLORREF cr)
{
    int rgb[3] = { GetRValue(cr), GetGValue(cr), GetBValue(cr) };
    return FormatIntList(rgb, 3);
}
