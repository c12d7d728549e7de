/*
 * Looks up string resources by id in one of two ways: on Windows through LoadString on the chosen
 * module, elsewhere in a process-wide map filled by registration. Both loaders leave rString
 * untouched when they return FALSE.
 */
#include "StringTable.h"

#include "String.h"

#ifdef _WIN32

namespace {
HINSTANCE g_resourceHandle = NULL;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_resourceHandle != NULL ? g_resourceHandle : ::GetModuleHandleA(NULL);
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_resourceHandle = hInstResource;
}

// A string table entry holds at most 65535 characters; LoadString copies
// at most the buffer less one, so a result that fills the buffer may be cut.
BOOL AfxLoadStringResource(UINT nID, CString& rString)
{
    // The buffer doubles from 256 until the text fits with room to spare: a result of 255 equals
    // size - 1, so it is read again at 512.
    for (int size = 256; size <= 65536 * 2; size *= 2) {
        CString text;
        int length = ::LoadStringA(AfxGetResourceHandle(), nID, text.GetBuffer(size), size);
        if (length <= 0) {
            text.ReleaseBuffer(0);
            return FALSE;
        }
        if (length < size - 1) {
            text.ReleaseBuffer(length);
            rString = text;
            return TRUE;
        }
    }
    return FALSE;
}

#else

#include <map>
#include <string>

namespace {

// A function-local static is built on first use, so tables registered during static initialization
// find it ready.
std::map<UINT, std::string>& Table()
{
    static std::map<UINT, std::string> table;
    return table;
}

}

void AfxRegisterStringTable(const AFX_STRING_ENTRY* pEntries, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        Table()[pEntries[i].nID] = std::string(pEntries[i].lpszText, (size_t)pEntries[i].nLength);
}

BOOL AfxLoadStringResource(UINT nID, CString& rString)
{
    auto it = Table().find(nID);
    if (it == Table().end())
        return FALSE;
    rString = CString(it->second.data(), (int)it->second.size());
    return TRUE;
}

#endif
