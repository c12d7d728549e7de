// Paths made from the folders the package's task-path library hands back.
// The library fills a 260-byte buffer; a result that fills it without a
// terminator, or a joined path that no longer fits in MAX_PATH, is refused
// rather than cut into some other path.
#pragma once

#include "Framework.h"

// The zero-terminated text in the first nSize bytes of pBuffer; FALSE when
// there is no terminator in them.
BOOL TaskPathFromBuffer(const char* pBuffer, int nSize, CString& out);

// folder + "\" (unless it ends in one) + name, as the help file's path is
// made; FALSE when the result is MAX_PATH characters or longer.
BOOL JoinTaskPath(LPCTSTR lpszFolder, LPCTSTR lpszName, CString& out);

// folder + suffix as it stands ("\PEMBRAKE.EXE"); FALSE when too long.
BOOL AppendToTaskPath(LPCTSTR lpszFolder, LPCTSTR lpszSuffix, CString& out);
