// The bar of a progress dialog: a static control painted by the program, the
// finished part purple with white text, the rest white with black text; the
// percentage sits in the middle and changes colour where the bar ends.
#pragma once

#include "FrameworkWin.h"

class CProgressBar : public CStatic
{
public:
    CProgressBar() = default;
    ~CProgressBar() override = default;

    // The range from the smaller to the larger value; the position is kept
    // inside it. bUpdateNow paints at once instead of at the next WM_PAINT.
    void SetRange(int a, int b, BOOL bUpdateNow);
    void SetPos(int nPos, BOOL bPaintNow);
    // "%d%%" of the position in the range; empty for an empty range.
    virtual CString GetText();

    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    int GetPos() const { return m_nPos; }

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int Clamped(int nPos) const { return nPos < m_nMin ? m_nMin : (nPos > m_nMax ? m_nMax : nPos); }

    int m_nMin = 0;
    int m_nMax = 0x7FFFFFFF;
    int m_nPos = 0;
};
