// The small picker a status pane opens above itself: a bordered popup
// holding one list (plain, colours or line widths). A pick sends the
// popup's command to its parent (the top-level frame, which routes it to
// the view); Esc, focus loss or a click outside close it, and a click
// outside is passed on to the window under the mouse.
#pragma once

#include "ColorListBox.h"
#include "LineWidthListBox.h"

enum : UINT
{
    POPUP_KIND_NONE = 524,
    POPUP_KIND_LIST = 525,
    POPUP_KIND_COLOR = 526,
    POPUP_KIND_LINE_WIDTH = 527
};
const UINT IDC_POPUP_LIST = 59647;

class CKVPopupList : public CWnd
{
    DECLARE_DYNAMIC(CKVPopupList)
public:
    CKVPopupList();
    ~CKVPopupList() override;

    // rect in screen coordinates; a command of 0 makes a pick only close.
    BOOL Create(CWnd* pParent, const RECT& rect, UINT nCommand, BOOL bVisible, UINT nKind, CWnd* pOwner);
    // SW_SHOW gives the list the focus and the popup the mouse capture.
    BOOL ShowWindow(int nCmdShow);
    UINT GetKind() const { return m_nKind; }
    // The list of the popup's kind, or NULL.
    CListBox* GetList() const;

    CFont m_font;
    CListBox* m_pList;
    CColorListBox* m_pColorList;
    CLineWidthListBox* m_pWidthList;
    UINT m_nKind;
    UINT m_nCommand;

protected:
    void Pick();
    void OnListDblClk() { Pick(); }
    void OnListKillFocus() { PostMessage(WM_CLOSE); }
    int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex);
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()
};
