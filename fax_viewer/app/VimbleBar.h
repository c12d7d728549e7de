// The viewer's toolbars: the Vimble Bar and the Annotation Toolbar. Each
// has a small and a large button set, ids given out in creation order and
// tool tips that go on and off with the status-line prompts.
#pragma once

#include "ControlBars.h"

class CVimbleBar : public CButtonSetToolBar
{
    DECLARE_DYNAMIC(CVimbleBar)
public:
    CVimbleBar();

    // The bar window, the buttons and images of the resource (when not 0)
    // and the caption a floating bar shows (when given).
    BOOL CreateBar(CWnd* pParent, DWORD dwStyle, UINT nID, UINT nIDResource, BOOL bLarge, LPCTSTR lpszCaption);
    // As CreateBar, with the next id of the process's bars (0xE801 + n,
    // n counting from 10).
    BOOL CreateNextBar(CWnd* pParent, DWORD dwStyle, UINT nIDResource, BOOL bLarge, LPCTSTR lpszCaption);
    // The images and sizes of a set; a floating bar keeps its buttons per row.
    BOOL SetLargeButtons(UINT nIDResource, BOOL bLarge) { return ApplyButtonSet(nIDResource, bLarge, TRUE); }

    void Show(int nCmdShow) { ShowWindow(nCmdShow); }
    void ToggleVisible() { ShowWindow(IsWindowVisible() ? SW_HIDE : SW_SHOWNORMAL); }

    // The id the next bar gets.
    static UINT NextBarId() { return 0xE801 + s_nBarCount; }

private:
    static UINT s_nBarCount;
};
