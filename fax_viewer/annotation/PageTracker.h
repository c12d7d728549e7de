// The selection frame of a selected page: a hatched border just outside
// the image, with solid resize handles on the current page and outlined
// ones on the others.
#pragma once

#include "FrameworkWin.h"
#include "RectTracker.h"

class CPageTracker : public CRectTracker
{
public:
    CPageTracker(const RECT* lpRect, BOOL bActive, int nHandleSize);

    void DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override;
    void AdjustRect(int nHandle, LPRECT lpRect) override;
    void OnChangedRect(const CRect& rectOld) override;
    UINT GetHandleMask() const override;
    ~CPageTracker() override;
    int GetHandleSize(LPCRECT lpRect = nullptr) const override;

    void Draw(CDC* pDC);
};
