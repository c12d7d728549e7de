/*
 * Keeps a frame's bar records between runs by writing them to the application's profile and
 * reading them back. The state owns its CControlBarInfo objects, which Clear deletes. A summary
 * section beside the numbered bar records holds their count and the screen size, and LoadState
 * relies on that count to know how many records to read.
 */
#include "ControlBars.h"

IMPLEMENT_DYNAMIC(CDockState, CObject)

namespace {

CString SummarySection(LPCTSTR lpszProfileName)
{
    return CString(lpszProfileName) + _T("-Summary");
}

}

CDockState::CDockState() : m_sizeScreen(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN))
{
}

CDockState::~CDockState()
{
    Clear();
}

void CDockState::Clear()
{
    for (int i = 0; i < m_arrBarInfo.GetSize(); ++i)
        delete (CControlBarInfo*)m_arrBarInfo[i];
    m_arrBarInfo.RemoveAll();
}

void CDockState::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    int nSaved = 0;
    for (int i = 0; i < m_arrBarInfo.GetSize(); ++i) {
        // The number advances only when a record reports success, so the numbering has no gaps: if
        // the second of three bars declines, the third is saved as 1 and Bars becomes 2.
        if (((CControlBarInfo*)m_arrBarInfo[i])->SaveState(lpszProfileName, nSaved))
            ++nSaved;
    }
    CString summary = SummarySection(lpszProfileName);
    pApp->WriteProfileInt(summary, _T("Bars"), nSaved);
    pApp->WriteProfileInt(summary, _T("ScreenCX"), m_sizeScreen.cx);
    pApp->WriteProfileInt(summary, _T("ScreenCY"), m_sizeScreen.cy);
}

void CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* pApp = AfxGetApp();
    CString summary = SummarySection(lpszProfileName);
    int nBars = (int)pApp->GetProfileInt(summary, _T("Bars"), 0);
    m_sizeScreen.cx = (int)pApp->GetProfileInt(summary, _T("ScreenCX"), m_sizeScreen.cx);
    m_sizeScreen.cy = (int)pApp->GetProfileInt(summary, _T("ScreenCY"), m_sizeScreen.cy);
    // A damaged count gives no bars rather than a long loop over nothing.
    if (nBars < 0 || nBars > 0x1000)
        nBars = 0;
    for (int i = 0; i < nBars; ++i) {
        CControlBarInfo* pInfo = new CControlBarInfo;
        if (pInfo->LoadState(lpszProfileName, i, this))
            m_arrBarInfo.Add(pInfo);
        else
            delete pInfo;
    }
}
