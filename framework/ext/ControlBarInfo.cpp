/*
 * Stores the record of one bar in the application's profile and reads it back. Each record has its
 * own section, named from the profile name and an index, and the two methods must use the same
 * entry names. A dock bar's record also carries a list of bar ids, written as a count followed by
 * numbered entries. The m_pBar pointer is not stored, as it means nothing in another run.
 */
#include "ControlBars.h"

namespace {

CString BarSection(LPCTSTR lpszProfileName, int nIndex)
{
    CString section;
    // "Main" with index 2 gives the section "Main-Bar2".
    section.Format(_T("%s-Bar%d"), lpszProfileName, nIndex);
    return section;
}

// The longest list of bar ids a dock bar record may have.
const int kMaxBarIDs = 0x1000;

}

// These defaults match the ones LoadState uses for missing entries, so a new record and a sparse
// section read alike.
CControlBarInfo::CControlBarInfo()
    : m_nBarID(0), m_bVisible(TRUE), m_bFloating(FALSE), m_bHorz(TRUE), m_bDockBar(FALSE), m_pointPos(-1, -1),
      m_nMRUWidth(AFX_MRU_UNSET), m_uMRUDockID(0), m_rectMRUDockPos(0, 0, 0, 0), m_dwMRUFloatStyle(0),
      m_ptMRUFloatPos(0, 0), m_pBar(NULL)
{
}

BOOL CControlBarInfo::SaveState(LPCTSTR lpszProfileName, int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    CString section = BarSection(lpszProfileName, nIndex);
    pApp->WriteProfileInt(section, _T("BarID"), (int)m_nBarID);
    pApp->WriteProfileInt(section, _T("Visible"), m_bVisible);
    pApp->WriteProfileInt(section, _T("Floating"), m_bFloating);
    pApp->WriteProfileInt(section, _T("Horz"), m_bHorz);
    pApp->WriteProfileInt(section, _T("Docking"), m_bDockBar);
    pApp->WriteProfileInt(section, _T("XPos"), m_pointPos.x);
    pApp->WriteProfileInt(section, _T("YPos"), m_pointPos.y);
    pApp->WriteProfileInt(section, _T("MRUWidth"), (int)m_nMRUWidth);
    pApp->WriteProfileInt(section, _T("MRUDockID"), (int)m_uMRUDockID);
    pApp->WriteProfileInt(section, _T("MRUDockLeftPos"), m_rectMRUDockPos.left);
    pApp->WriteProfileInt(section, _T("MRUDockTopPos"), m_rectMRUDockPos.top);
    pApp->WriteProfileInt(section, _T("MRUDockRightPos"), m_rectMRUDockPos.right);
    pApp->WriteProfileInt(section, _T("MRUDockBottomPos"), m_rectMRUDockPos.bottom);
    pApp->WriteProfileInt(section, _T("MRUFloatStyle"), (int)m_dwMRUFloatStyle);
    pApp->WriteProfileInt(section, _T("MRUFloatXPos"), m_ptMRUFloatPos.x);
    pApp->WriteProfileInt(section, _T("MRUFloatYPos"), m_ptMRUFloatPos.y);
    int nBars = (int)m_arrBarID.GetSize();
    // The count limits what LoadState reads, so entries left from an earlier, longer list do no
    // harm: after a save of 2 ids, an old "Bar#2" is ignored.
    pApp->WriteProfileInt(section, _T("Bars"), nBars);
    for (int i = 0; i < nBars; ++i) {
        CString entry;
        entry.Format(_T("Bar#%d"), i);
        pApp->WriteProfileInt(section, entry, (int)(UINT_PTR)m_arrBarID[i]);
    }
    return TRUE;
}

BOOL CControlBarInfo::LoadState(LPCTSTR lpszProfileName, int nIndex, CDockState*)
{
    CWinApp* pApp = AfxGetApp();
    CString section = BarSection(lpszProfileName, nIndex);
    m_nBarID = pApp->GetProfileInt(section, _T("BarID"), 0);
    // A bar id of 0 means there is no record here. The fields after it then keep their earlier
    // values.
    if (m_nBarID == 0)
        return FALSE;
    m_bVisible = pApp->GetProfileInt(section, _T("Visible"), TRUE) != 0;
    m_bFloating = pApp->GetProfileInt(section, _T("Floating"), FALSE) != 0;
    m_bHorz = pApp->GetProfileInt(section, _T("Horz"), TRUE) != 0;
    m_bDockBar = pApp->GetProfileInt(section, _T("Docking"), FALSE) != 0;
    // The casts bring negative coordinates back from the unsigned result, as for a window left of
    // the main screen.
    m_pointPos.x = (int)pApp->GetProfileInt(section, _T("XPos"), -1);
    m_pointPos.y = (int)pApp->GetProfileInt(section, _T("YPos"), -1);
    m_nMRUWidth = pApp->GetProfileInt(section, _T("MRUWidth"), AFX_MRU_UNSET);
    m_uMRUDockID = pApp->GetProfileInt(section, _T("MRUDockID"), 0);
    m_rectMRUDockPos.left = (int)pApp->GetProfileInt(section, _T("MRUDockLeftPos"), 0);
    m_rectMRUDockPos.top = (int)pApp->GetProfileInt(section, _T("MRUDockTopPos"), 0);
    m_rectMRUDockPos.right = (int)pApp->GetProfileInt(section, _T("MRUDockRightPos"), 0);
    m_rectMRUDockPos.bottom = (int)pApp->GetProfileInt(section, _T("MRUDockBottomPos"), 0);
    m_dwMRUFloatStyle = pApp->GetProfileInt(section, _T("MRUFloatStyle"), 0);
    m_ptMRUFloatPos.x = (int)pApp->GetProfileInt(section, _T("MRUFloatXPos"), 0);
    m_ptMRUFloatPos.y = (int)pApp->GetProfileInt(section, _T("MRUFloatYPos"), 0);
    int nBars = (int)pApp->GetProfileInt(section, _T("Bars"), 0);
    // A count outside 0 to 4096 is treated as an empty list, so a damaged entry cannot start a
    // huge loop.
    if (nBars < 0 || nBars > kMaxBarIDs)
        nBars = 0;
    // Without this, loading into a used record would append to its old ids.
    m_arrBarID.RemoveAll();
    for (int i = 0; i < nBars; ++i) {
        CString entry;
        entry.Format(_T("Bar#%d"), i);
        // The array holds pointers, so each id is widened to pointer size and stored as a number,
        // never to be dereferenced. A missing entry becomes 0 and keeps its place in the order.
        m_arrBarID.Add((void*)(UINT_PTR)pApp->GetProfileInt(section, entry, 0));
    }
    return TRUE;
}
