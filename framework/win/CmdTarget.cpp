/*
 * Finds the handler for a command or notification in the target's chain of message maps, derived
 * class first, and calls it. OnCmdMsg works out message and code, FindMessageEntry scans one map,
 * and DispatchCmdMsg casts the stored pointer to the type its signature code names before the
 * call.
 */
#include "CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map has only the end marker and no base, which is where both the scan and the walk
    // up the chain stop.
    static const AFX_MSGMAP_ENTRY entries[] = { { 0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0 } };
    static const AFX_MSGMAP map = { nullptr, &entries[0] };
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP_ENTRY* entry, UINT nMsg, UINT nCode, UINT nID)
{
    for (; entry->nSig != AfxSig_end; ++entry)
    {
        if (entry->nMessage == nMsg && entry->nCode == nCode && nID >= entry->nID && nID <= entry->nLastID)
            return entry;
    }
    return nullptr;
}

static BOOL DispatchCmdMsg(CCmdTarget* target, UINT nID, const AFX_MSGMAP_ENTRY* entry, void* pExtra)
{
    switch (entry->nSig)
    {
    case AfxSig_vv:
        (target->*entry->pfn)();
        return TRUE;
    case AfxSig_vw:
        (target->*AfxMemberCast<void (CCmdTarget::*)(UINT)>(entry->pfn))(nID);
        return TRUE;
    case AfxSig_cmdui:
    {
        CCmdUI* cmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared before the call, so that only a handler calling ContinueRouting makes the result
        // FALSE and lets the search for a target go on.
        cmdUI->m_bContinueRouting = FALSE;
        (target->*AfxMemberCast<void (CCmdTarget::*)(CCmdUI*)>(entry->pfn))(cmdUI);
        return !cmdUI->m_bContinueRouting;
    }
    case AfxSig_notify:
    {
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        (target->*AfxMemberCast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry->pfn))(notify->pNMHDR, notify->pResult);
        return TRUE;
    }
    case AfxSig_notifyw:
    {
        AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(pExtra);
        (target->*AfxMemberCast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(entry->pfn))(nID, notify->pNMHDR, notify->pResult);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = WM_COMMAND;
    UINT code = (UINT)nCode;
    // AFX_NOTIFY_CODE(5) splits into message WM_NOTIFY and code 5. CN_UPDATE_COMMAND_UI is a code
    // in itself and must stay whole.
    if (nCode != (int)CN_UPDATE_COMMAND_UI && HIWORD(code) != 0)
    {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = map->pBaseMap)
    {
        const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(map->lpEntries, nMsg, code, nID);
        if (entry == nullptr)
            continue;
        if (pHandlerInfo != nullptr)
        {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pmf = entry->pfn;
            return TRUE;
        }
        // The first match is final: even when dispatch returns FALSE, base class maps are not
        // tried.
        return DispatchCmdMsg(this, nID, entry, pExtra);
    }
    return FALSE;
}
