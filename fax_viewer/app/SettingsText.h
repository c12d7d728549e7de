// The text forms of settings values: lists of numbers ("10,20,800,600") and
// colours ("255,255,0" for red, green, blue).
#pragma once

#include "Framework.h"

// Reads up to nCount numbers from lpszText into pValues; entries for which
// the text has no number keep what they hold. Every character that is not a
// decimal digit separates numbers (minus signs too, so "-4" reads as 4); a
// number takes at most 20 digits and further digits are skipped. Numbers
// beyond the int range read as INT_MAX.
void ParseIntListInto(LPCTSTR lpszText, int* pValues, int nCount);

// The same, with every entry starting as nDefault.
void ParseIntList(LPCTSTR lpszText, int* pValues, int nCount, int nDefault);

// "%d,%d,...": the form lists are written in.
CString FormatIntList(const int* pValues, int nCount);

// Red, green and blue, each cut to its low 8 bits; components missing from
// the text come from crDefault.
COLORREF ParseColor(LPCTSTR lpszText, COLORREF crDefault);
CString FormatColor(COLORREF cr);
