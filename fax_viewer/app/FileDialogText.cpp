/*
 * Works on plain strings, apart from the dialog itself: a filter text leads to a pattern, the
 * pattern to an extension, and the extension to a rewritten name or a refused save. No state is
 * shared, and a NULL from one step is accepted by the next.
 */
#include "FileDialogText.h"

#include <cstring>

namespace {
const int kMaxName = 260;
}

LPCTSTR FilterPatternAt(LPCTSTR lpszFilter, int index)
{
    if (lpszFilter == NULL)
        return NULL;
    LPCTSTR p = lpszFilter + std::strlen(lpszFilter) + 1;   // past the first description
    // With "Fax\0*.fax\0Bmp\0*.bmp\0\0", index 1 skips "*.fax" and "Bmp" and stops at "*.bmp".
    for (int i = 0; i < index && *p != 0; ++i) {
        p += std::strlen(p) + 1;            // the pattern
        if (*p != 0)
            p += std::strlen(p) + 1;        // the next description
    }
    return p;
}

LPCTSTR FilterPatternExtension(LPCTSTR lpszPattern, LPCTSTR lpszDefault)
{
    if (lpszPattern == NULL)
        return lpszDefault;
    LPCTSTR dot = std::strchr(lpszPattern, '.');
    if (dot == NULL || std::strpbrk(dot, "*?") != NULL)
        return lpszDefault;
    return dot + 1;
}

CString RewriteTypedName(const CString& name, LPCTSTR lpszExtension)
{
    if (name.IsEmpty() || lpszExtension == NULL)
        return name;
    int dot = name.ReverseFind('.');
    CString text;
    if (dot == 0)
        text = "*.";
    else if (dot < 0)
        text = name + ".";
    else
        text = name.Left(dot + 1);
    text += lpszExtension;
    // A result over the limit is dropped whole, not cut: the typed name comes back unchanged.
    return text.GetLength() > kMaxName ? name : text;
}

BOOL IsRefusedFaxName(BOOL bOpen, const CString& typedExtension, LPCTSTR lpszTypeExtension)
{
    if (bOpen || typedExtension.IsEmpty() || lpszTypeExtension == NULL)
        return FALSE;
    CString type = lpszTypeExtension;
    return type.CompareNoCase("FAX") == 0 && typedExtension.CompareNoCase(type) != 0;
}
