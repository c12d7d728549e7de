// The arithmetic of a progress dialog: an overall range made of parts, each
// with its own range. The overall bar shows the finished parts plus the
// position inside the current one.
#pragma once

#include "Framework.h"

class CProgressCounts
{
public:
    void Reset(int nTotal);
    void AddToTotal(int n) { m_nTotal += n; }
    void SetTotalRange(int nTotal) { m_nTotal = nTotal; }
    void SetTotalPos(int nPos) { m_nTotalPos = nPos < m_nTotal ? nPos : m_nTotal; }
    // The finished part's range counts as done; a new part starts at 0.
    void NextPart(int nRange);
    void SetPartRange(int nRange) { m_nPartRange = nRange; }
    void SetPartPos(int nPos) { m_nPartPos = nPos < m_nPartRange ? nPos : m_nPartRange; }

    int GetTotal() const { return m_nTotal; }
    int GetTotalPos() const { return m_nTotalPos; }
    int GetPartRange() const { return m_nPartRange; }
    int GetPartPos() const { return m_nPartPos; }
    // Where the overall bar stands.
    int GetOverallPos() const { return m_nTotalPos + m_nPartPos; }

private:
    int m_nTotal = 0;
    int m_nTotalPos = 0;
    int m_nPartRange = 0;
    int m_nPartPos = 0;
};

// What a progress bar from nMin to nMax at nPos shows: its percentage text
// ("%d%%", empty for an empty range) and where the filled part ends inside
// an inner width (the inner left for an empty range). Products are taken in
// 64 bits: the bars start with the range 0 to 0x7FFFFFFF.
CString ProgressPercentText(int nMin, int nMax, int nPos);
int ProgressFilledWidth(int nMin, int nMax, int nPos, int nInnerWidth);
