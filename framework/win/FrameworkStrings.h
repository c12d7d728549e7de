// The library's own texts (prompts of the standard message boxes). A
// program's string table may replace any of them under the same id.
#pragma once

#include "Framework.h"
#include <tchar.h>

// The string nID of the program's resources, else the library's own text.
BOOL AfxLoadString(UINT nID, CString& rString);
