/*
 * Keeps a fixed number of file names, newest first, and shows them as numbered menu items.
 * ReadList fills the array from the program's profile and WriteList stores it again; in between,
 * Add and Remove reorder it. UpdateMenu rebuilds the menu items from the array with the shortened
 * names GetDisplayName makes. An empty name marks an unused slot.
 */
#include "WinApp.h"

// A size of zero or less still gives one slot, because Add and UpdateMenu use slot 0 unchecked.
// The array length repeats the expression so that it does not depend on m_nSize being initialised
// first.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize, int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1), m_arrNames(new CString[nSize > 0 ? nSize : 1]), m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat), m_nStart(nStart), m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    // The name moves to the top; names are compared without case.
    int iMRU;
    // The search stops at the last slot at the latest, so a new name pushes out the oldest. With
    // A, B, C, D, adding C gives C, A, B, D and adding E gives E, A, B, C.
    for (iMRU = 0; iMRU < m_nSize - 1; ++iMRU)
    {
        if (lstrcmpi(m_arrNames[iMRU], lpszPathName) == 0)
            break;
    }
    for (; iMRU > 0; --iMRU)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = lpszPathName;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames[nIndex].Empty();
    // The gap is closed because UpdateMenu stops at the first empty name and would not show those
    // behind it.
    for (int i = nIndex; i < m_nSize - 1; ++i)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir, BOOL) const
{
    if (m_arrNames[nIndex].IsEmpty())
        return FALSE;
    // Only this copy is cut; the stored name stays whole. With the current folder c:\docs (7
    // characters), c:\docs\a.txt shows as a.txt, but c:\docs\sub\a.txt keeps its folder because
    // another backslash follows.
    CString path = m_arrNames[nIndex];
    // Files of the current folder show without it.
    if (lpszCurDir != nullptr && nCurDir > 0 && path.GetLength() > nCurDir &&
        path.Left(nCurDir).CompareNoCase(lpszCurDir) == 0 && path.Find('\\', nCurDir + 1) < 0)
        path = path.Mid(nCurDir + (path[nCurDir] == '\\' ? 1 : 0));
    // Long paths keep their drive and file name: "c:\...\name.ext".
    if (m_nMaxDisplayLength > 0 && path.GetLength() > m_nMaxDisplayLength)
    {
        int nName = path.ReverseFind('\\');
        CString name = nName >= 0 ? path.Mid(nName + 1) : path;
        int nRoot = path.Find('\\');
        CString root = nRoot >= 0 ? path.Left(nRoot + 1) : CString();
        if (root.GetLength() + 4 + name.GetLength() <= m_nMaxDisplayLength)
            path = root + _T("...\\") + name;
        else
            path = name;
    }
    strName = path;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The text must be read before the loop below deletes the item that carries it.
    if (m_strOriginal.IsEmpty() && pMenu != nullptr)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);

    if (m_arrNames[0].IsEmpty())
    {
        // No files: the placeholder item, disabled.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == nullptr)
        return;

    // The whole id range goes, not just the ids now in use, so a list that became shorter leaves
    // no old items. This must come before m_nID is advanced.
    for (int iMRU = 0; iMRU < m_nSize; ++iMRU)
        pMenu->DeleteMenu(pCmdUI->m_nID + iMRU, MF_BYCOMMAND);

    TCHAR curDir[MAX_PATH];
    // A failed call gives 0, and GetDisplayName then leaves the folder in the name.
    int nCurDir = (int)::GetCurrentDirectory(MAX_PATH, curDir);
    for (int iMRU = 0; iMRU < m_nSize; ++iMRU)
    {
        CString name;
        if (!GetDisplayName(name, iMRU, curDir, nCurDir))
            break;
        // Ampersands in a file name must not become mnemonics.
        CString escaped;
        for (int i = 0; i < name.GetLength(); ++i)
        {
            if (name[i] == '&')
                escaped += '&';
            escaped += name[i];
        }
        CString text;
        // The mnemonic is one digit: with m_nStart 0, the tenth file gets (9 + 1 + 0) % 10 = 0.
        text.Format(_T("&%d %s"), (iMRU + 1 + (int)m_nStart) % 10, (LPCTSTR)escaped);
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, text);
    }
    // The loop in the frame goes on after the items just added.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    for (int iMRU = 0; iMRU < m_nSize; ++iMRU)
    {
        CString entry;
        entry.Format(m_strEntryFormat, iMRU + 1);
        m_arrNames[iMRU] = pApp->GetProfileString(m_strSectionName, entry, _T(""));
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    for (int iMRU = 0; iMRU < m_nSize; ++iMRU)
    {
        CString entry;
        entry.Format(m_strEntryFormat, iMRU + 1);
        // A null value deletes the entry, so a removed file does not come back with the next
        // ReadList.
        if (!m_arrNames[iMRU].IsEmpty())
            pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[iMRU]);
        else
            pApp->WriteProfileString(m_strSectionName, entry, nullptr);
    }
}
