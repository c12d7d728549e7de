/*
 * Connects the profile-based settings functions to the live program: the application's profile,
 * the computer name, the data resource, the frame window and its bar. Loading applies the stored
 * position and bar options and then the bar state; saving collects the same values from the
 * windows. The bar state takes an extra step on saving, because MFC writes it first and
 * SaveDockState then reads it back, cleans it and writes it again under the same name.
 */
#include "MainFrameSettings.h"

#include "AppProfileStore.h"
#include "ControlBars.h"
#include "RemoteVimbleBar.h"
#include "resources/CallManagerResource.h"

namespace {

// Data resource 101 of the program, or null when it cannot be had.
const BYTE* SettingsResource(size_t& nSize)
{
    nSize = 0;
    HINSTANCE hInstance = AfxGetResourceHandle();
    HRSRC hInfo = ::FindResource(hInstance, MAKEINTRESOURCE(IDR_SETTINGS_DATA), RT_RCDATA);
    if (hInfo == NULL)
        return nullptr;
    HGLOBAL hData = ::LoadResource(hInstance, hInfo);
    // The locked data belong to the loaded module, so the pointer needs no freeing and stays valid
    // while the module is loaded.
    const BYTE* pData = hData != NULL ? (const BYTE*)::LockResource(hData) : nullptr;
    if (pData != nullptr)
        nSize = ::SizeofResource(hInstance, hInfo);
    return pData;
}

}

void LoadSettings(CCallManagerSettings& settings)
{
    CAppProfileStore profile(*AfxGetApp());
    char szComputer[16] = {};
    DWORD nLength = sizeof szComputer;
    // A failed call leaves an empty default name instead of whatever the buffer holds.
    if (!::GetComputerNameA(szComputer, &nLength))
        szComputer[0] = '\0';
    size_t nSize = 0;
    const BYTE* pResource = SettingsResource(nSize);
    settings.LoadSettings(profile, szComputer, pResource, nSize);
}

void SaveSettings(CCallManagerSettings& settings)
{
    CAppProfileStore profile(*AfxGetApp());
    settings.SaveSettings(profile);
}

DWORD LoadWindowState(CFrameWnd* pFrame, CRemoteVimbleBar* pBar)
{
    CAppProfileStore profile(*AfxGetApp());
    MainWindowState state;
    LoadWindowState(profile, state);
    // -1 is the default for a missing value, so the frame moves only when both coordinates are
    // stored; otherwise it stays where it was created.
    if (state.nLeft != -1 && state.nTop != -1)
        pFrame->SetWindowPos(NULL, state.nLeft, state.nTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (pBar != nullptr) {
        // The bar offers a toggle here, so its present state is tested first; toggling blindly
        // could turn the tips on.
        if (!state.bToolTips && pBar->HasToolTips())
            pBar->ToggleToolTips();
        if (!state.bLargeBar)
            pBar->SetButtonSize(FALSE);
    }
    pFrame->LoadBarState(BarStateProfileName());
    return state.nListStyle;
}

void SaveWindowState(CFrameWnd* pFrame, CRemoteVimbleBar* pBar, DWORD nListStyle)
{
    // A minimized window reports an off-screen rectangle, so nothing is saved and the earlier
    // values, bar state included, remain.
    if (pFrame->IsIconic())
        return;
    CRect rect;
    pFrame->GetWindowRect(&rect);
    MainWindowState state;
    state.nLeft = rect.left;
    state.nTop = rect.top;
    state.nListStyle = nListStyle;
    state.bToolTips = pBar != nullptr && pBar->HasToolTips() ? 1 : 0;
    state.bLargeBar = pBar != nullptr ? pBar->IsLarge() : 1;
    CAppProfileStore profile(*AfxGetApp());
    SaveWindowState(profile, state);
    CString name = BarStateProfileName();
    pFrame->SaveBarState(name);
    // Has to follow SaveBarState, since it works on what that call has just written.
    SaveDockState(name);
}

void SaveDockState(LPCTSTR lpszProfileName)
{
    CDockState state;
    state.LoadState(lpszProfileName);
    std::vector<DockedBarRecord> bars;
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        CControlBarInfo* pInfo = (CControlBarInfo*)state.m_arrBarInfo[i];
        DockedBarRecord bar;
        bar.nBarId = pInfo->m_nBarID;
        bar.nLastDockBarId = pInfo->m_uMRUDockID;
        // MFC keeps these ids in a pointer array; they are plain numbers, cast through DWORD_PTR,
        // and must not be dereferenced.
        for (INT_PTR j = 0; j < pInfo->m_arrBarID.GetSize(); ++j)
            bar.containedIds.push_back((DWORD)(DWORD_PTR)pInfo->m_arrBarID[j]);
        bars.push_back(bar);
    }
    // Cleaning changes the id lists but neither the number nor the order of bars, so index i below
    // still pairs each record with its MFC object.
    CleanDockState(bars);
    for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        CControlBarInfo* pInfo = (CControlBarInfo*)state.m_arrBarInfo[i];
        pInfo->m_arrBarID.RemoveAll();
        for (DWORD id : bars[(size_t)i].containedIds)
            pInfo->m_arrBarID.Add((void*)(DWORD_PTR)id);
    }
    state.SaveState(lpszProfileName);
}
