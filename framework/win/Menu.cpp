/*
 * Wraps menu handles: Attach destroys the menu held before, Detach gives it up, and FromHandle
 * lends temporary wrappers.
 */
#include "Wnd.h"
#include "TempMap.h"
#include "WinApp.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

typedef CTempMap<HMENU, CMenu> CMenuTempMap;

static CMenu* MakeTempMenu(HMENU hMenu)
{
    CMenu* pMenu = new CMenu;
    pMenu->m_hMenu = hMenu;
    return pMenu;
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return CMenuTempMap::Lookup(hMenu, MakeTempMenu);
}

void CMenu::DeleteTempMap()
{
    // The handle is cleared so that deleting a borrowed wrapper leaves the real menu alone.
    CMenuTempMap::DeleteAll([](CMenu* pMenu) { pMenu->m_hMenu = nullptr; });
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    DestroyMenu();
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenu(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Windows destroys the submenus too, so their handles are invalid afterwards.
    return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    TCHAR text[256];
    // Text beyond 255 characters is cut, as the buffer also holds the terminator.
    int n = ::GetMenuString(m_hMenu, nIDItem, text, 256, nFlags);
    rString = text;
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // With TPM_RETURNCMD in nFlags the result is the chosen command id, and 0 means that nothing
    // was chosen.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
