/*
 * Tracks finished parts and the current one, and turns positions into percentages and widths,
 * rounding down: 2 in a range of 0 to 3 gives 66%.
 */
#include "ProgressCounts.h"

#include <cstdint>

void CProgressCounts::Reset(int nTotal)
{
    m_nTotal = nTotal;
    m_nTotalPos = 0;
    m_nPartRange = 0;
    m_nPartPos = 0;
}

void CProgressCounts::NextPart(int nRange)
{
    // The old part's range must be added before it is replaced.
    SetTotalPos(m_nTotalPos + m_nPartRange);
    m_nPartRange = nRange;
    m_nPartPos = 0;
}

CString ProgressPercentText(int nMin, int nMax, int nPos)
{
    CString text;
    if (nMax > nMin)
        text.Format("%d%%", (int)(((int64_t)nPos - nMin) * 100 / ((int64_t)nMax - nMin)));
    return text;
}

int ProgressFilledWidth(int nMin, int nMax, int nPos, int nInnerWidth)
{
    if (nMax <= nMin)
        return 0;
    return (int)(((int64_t)nPos - nMin) * nInnerWidth / ((int64_t)nMax - nMin));
}
