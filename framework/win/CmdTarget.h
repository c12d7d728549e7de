// Command targets: objects with a message map that take part in command
// routing (windows, documents, the application, and plain helpers).
#pragma once

#include "Framework.h"
#include "MessageMap.h"

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

// Filled in by OnCmdMsg when a caller only wants to know whether a handler
// exists (a test for the command being enabled).
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
};

// The WM_NOTIFY payload as it travels through OnCmdMsg.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Routes a command (nCode CN_COMMAND), its update (CN_UPDATE_COMMAND_UI,
    // pExtra a CCmdUI*), a control notification (its WM_COMMAND code) or a
    // WM_NOTIFY (AFX_NOTIFY_CODE, pExtra an AFX_NOTIFY*) to this object's
    // map. Overrides pass the call on to other targets.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the entry of a map chain for a message/code/id; nullptr if none.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP_ENTRY* entries, UINT nMsg, UINT nCode, UINT nID);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    friend class CWnd;
};

// The code given to OnCmdMsg for a WM_NOTIFY: the notification code in the
// low word, the message in the high word.
#define AFX_NOTIFY_CODE(code) ((int)MAKELONG((code), WM_NOTIFY))

// One user-interface item (menu item, toolbar button, status pane, dialog
// control) asked whether its command is enabled, checked or relabelled.
class CCmdUI
{
public:
    CCmdUI();
    virtual ~CCmdUI() = default;

    UINT m_nID;
    UINT m_nIndex;          // menu item position or bar element index
    CMenu* m_pMenu;         // the menu, when the item is a menu item
    CMenu* m_pSubMenu;      // a popup at that position (its own id is -1)
    CWnd* m_pOther;         // a bar or a control, when not a menu item
    UINT m_nIndexMax;
    CMenu* m_pParentMenu;   // for popups updated by their first item's id
    BOOL m_bEnableChanged;
    BOOL m_bContinueRouting;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget for the state; without a handler the item is disabled
    // when bDisableIfNoHndler is set. Returns TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
