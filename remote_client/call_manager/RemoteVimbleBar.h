// The program's toolbar, the "Vimble Bar", of the main window and the
// session windows: two sets of the same buttons, large (32 x 32 images) and
// small (16 x 16), switched at run time, with tool tips that can be
// switched off and a floating width carried over between the sizes.
#pragma once

#include "ControlBars.h"

class CRemoteVimbleBar : public CButtonSetToolBar
{
    DECLARE_DYNAMIC(CRemoteVimbleBar)
public:
    CRemoteVimbleBar();
    ~CRemoteVimbleBar() override;

    // The bar window with the set of the asked size (the small one when
    // there is no large one), and the title its floating frame shows.
    BOOL Create(CFrameWnd* pParentWnd, DWORD dwStyle, UINT nLargeSetId, UINT nSmallSetId, BOOL bLarge,
                LPCTSTR lpszTitle, UINT nBarId);
    BOOL SetButtonSet(UINT nSetId, BOOL bLarge, BOOL bRelayout);
    // Nothing at all happens when the bar already has that size.
    void SetButtonSize(BOOL bLarge);
    DWORD IsLarge() const { return m_bLarge; }
    // Hides or shows the bar, and its floating frame with it.
    void Show(DWORD bShow);

    DWORD m_bLarge;
    UINT m_nLargeSetId;
    UINT m_nSmallSetId;
};
