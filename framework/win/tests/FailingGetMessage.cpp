/*
 * Makes GetMessage fail on demand by rewriting the program's own import slot for GetMessageA.
 * FailNextGetMessage installs the replacement on first use, then names the calling thread and the
 * number of failures. From then on every call through that slot passes through FailingGetMessage,
 * which uses up the count on that thread and forwards the rest to the real function. The patch
 * stays in place; a count of zero makes it a plain pass-through.
 */
#include "FailingGetMessage.h"

#include <atomic>
#include <cstring>

namespace
{
typedef BOOL(WINAPI* GetMessageProc)(LPMSG, HWND, UINT, UINT);

GetMessageProc g_pfnRealGetMessage = nullptr;
std::atomic<DWORD> g_dwFailingThread(0);
std::atomic<int> g_nFailures(0);

BOOL WINAPI FailingGetMessage(LPMSG pMsg, HWND hWnd, UINT nMin, UINT nMax)
{
    if (::GetCurrentThreadId() == g_dwFailingThread && g_nFailures > 0)
    {
        --g_nFailures;
        return -1;  // the message is left as it was, as the system leaves it
    }
    return g_pfnRealGetMessage(pMsg, hWnd, nMin, nMax);
}

// Points the program's import of GetMessageA at the stand-in, once.
void PatchImport()
{
    // The saved address doubles as the mark that patching was done. It is set before the slot
    // changes, so the replacement has somewhere to forward to.
    if (g_pfnRealGetMessage != nullptr)
        return;
    g_pfnRealGetMessage = reinterpret_cast<GetMessageProc>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandle("user32.dll"), "GetMessageA")));
    BYTE* base = (BYTE*)::GetModuleHandle(nullptr);
    IMAGE_NT_HEADERS* nt = (IMAGE_NT_HEADERS*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (IMAGE_IMPORT_DESCRIPTOR* imp = (IMAGE_IMPORT_DESCRIPTOR*)(base + dir.VirtualAddress); imp->Name != 0; ++imp)
    {
        if (lstrcmpiA((LPCSTR)(base + imp->Name), "user32.dll") != 0)
            continue;
        // The loader overwrites FirstThunk with addresses, so names are read from the parallel
        // OriginalFirstThunk table, and both advance together.
        IMAGE_THUNK_DATA* names = (IMAGE_THUNK_DATA*)(base + imp->OriginalFirstThunk);
        IMAGE_THUNK_DATA* slots = (IMAGE_THUNK_DATA*)(base + imp->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots)
        {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            IMAGE_IMPORT_BY_NAME* name = (IMAGE_IMPORT_BY_NAME*)(base + names->u1.AddressOfData);
            if (std::strcmp((const char*)name->Name, "GetMessageA") != 0)
                continue;
            DWORD dwOld = 0;
            ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &dwOld);
            slots->u1.Function = (DWORD_PTR)&FailingGetMessage;
            ::VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, dwOld, &dwOld);
        }
    }
}
}

void FailNextGetMessage(int nCount)
{
    PatchImport();
    // The thread is set before the count, so a thread named earlier cannot use up the new
    // failures.
    g_dwFailingThread = ::GetCurrentThreadId();
    g_nFailures = nCount;
}

int PendingGetMessageFailures()
{
    return g_nFailures;
}

int TakePendingQuit()
{
    MSG msg;
    // The filter admits WM_QUIT alone, leaving other messages queued.
    if (!::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return -1;
    return (int)msg.wParam;
}
