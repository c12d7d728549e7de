// String resources. On Windows they come from the string table of the
// module that AfxGetResourceHandle names (the program itself unless changed).
// Natively the table is compiled into the program from the same resource
// script (see luma_native_string_table in cmake/modules) and registers
// itself at start-up.
#pragma once

#include "WinTypes.h"

class CString;

// The string nID into rString; FALSE when there is none.
BOOL AfxLoadStringResource(UINT nID, CString& rString);

#ifdef _WIN32
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
#else
struct AFX_STRING_ENTRY {
    UINT nID;
    LPCSTR lpszText;
    int nLength;   // in bytes, without a terminator (the text may hold zeros)
};

// Adds entries to the program's table; a later entry for the same id wins.
void AfxRegisterStringTable(const AFX_STRING_ENTRY* pEntries, int nCount);

struct AFX_STRINGTABLE_INIT {
    AFX_STRINGTABLE_INIT(const AFX_STRING_ENTRY* pEntries, int nCount)
    {
        AfxRegisterStringTable(pEntries, nCount);
    }
};
#endif
