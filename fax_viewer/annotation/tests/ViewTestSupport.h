// What the view's Wine tests share: the samples of the source tree as
// Windows paths (a Unix path reaches Wine through drive Z:).
#pragma once

#include "FrameworkWin.h"

#include <cstdlib>

inline CString SourcePath(LPCTSTR lpszRelative)
{
    const char* root = std::getenv("LUMA_SOURCE_DIR");
    CString path = root != NULL ? root : "";
    if (path.Left(1) == _T("/"))
        path = _T("Z:") + path;
    path += lpszRelative;
    path.Replace('/', '\\');
    return path;
}
