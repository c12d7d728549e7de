/*
 * Each function builds its result in a local value and assigns out as its last step, so the
 * caller's string keeps its old text when FALSE comes back.
 */
#include "TaskPathText.h"

#include <cstring>

namespace
{
BOOL FitsInMaxPath(const CString& path)
{
    return path.GetLength() < MAX_PATH;
}
}

BOOL TaskPathFromBuffer(const char* pBuffer, int nSize, CString& out)
{
    const void* pEnd = memchr(pBuffer, '\0', nSize);
    if (pEnd == nullptr)
        return FALSE;
    // A terminator in the first byte gives length 0: an empty text succeeds.
    out = CString(pBuffer, (int)((const char*)pEnd - pBuffer));
    return TRUE;
}

BOOL JoinTaskPath(LPCTSTR lpszFolder, LPCTSTR lpszName, CString& out)
{
    CString path = lpszFolder;
    // IsEmpty has to be tested first, since an empty folder has no last character to index.
    if (path.IsEmpty() || path[path.GetLength() - 1] != '\\')
        path += "\\";
    path += lpszName;
    if (!FitsInMaxPath(path))
        return FALSE;
    out = path;
    return TRUE;
}

BOOL AppendToTaskPath(LPCTSTR lpszFolder, LPCTSTR lpszSuffix, CString& out)
{
    CString path = CString(lpszFolder) + lpszSuffix;
    if (!FitsInMaxPath(path))
        return FALSE;
    out = path;
    return TRUE;
}
