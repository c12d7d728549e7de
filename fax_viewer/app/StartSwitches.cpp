/*
 * Turns the viewer's command line into a set of switches plus a file argument, and works out what
 * that argument means. The scanner cuts the line into tokens and applies them in order, so a later
 * token can replace the names or caller set by an earlier one. The remaining text is then
 * classified as nothing, a folder or a file, and a path can be split into the drive and folder to
 * change to. Nothing here touches the disk or a window.
 */
#include "StartSwitches.h"

#include <cctype>

const TCHAR kSilentDdeName[] = "VadIvadE";

namespace
{
BOOL IsBlank(TCHAR c) { return c == ' ' || c == '\t'; }

BOOL HasPrefixNoCase(const CString& token, LPCTSTR lpszPrefix)
{
    CString prefix = lpszPrefix;
    return token.GetLength() >= prefix.GetLength() && token.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

void ApplyToken(const CString& token, StartSwitches& s)
{
    // Full names are tested before the last branch, which takes any other token starting with s.
    // Without that order "scan" and "scroll"-like words would not be told apart, and "scan" would
    // only set the DDE name.
    if (token.CompareNoCase("nomsgs") == 0)
        s.bNoMessages = TRUE;
    else if (token.CompareNoCase("noframe") == 0)
        s.bNoFrame = TRUE;
    else if (token.CompareNoCase("noscroll") == 0)
        s.bNoScroll = TRUE;
    else if (token.CompareNoCase("firstpage") == 0)
        s.bFirstPage = TRUE;
    else if (HasPrefixNoCase(token, "class:")) {
        // Six is the length of "class:", as five is that of "hwnd:" below.
        s.className = token.Mid(6);
        s.ddeName = s.className;
    } else if (token.CompareNoCase("scan") == 0)
        s.bScan = TRUE;
    else if (token.CompareNoCase("annotate") == 0)
        s.bAnnotate = TRUE;
    else if (HasPrefixNoCase(token, "hwnd:")) {
        s.bHasCaller = ParseWindowNumber(token.Mid(5), s.nCaller);
        // A failed parse leaves the number untouched, so one from an earlier hwnd: token has to be
        // cleared.
        if (!s.bHasCaller)
            s.nCaller = 0;
    } else if (token.CompareNoCase("u") == 0)
        s.bPrintSilentExit = TRUE;
    else if (token.CompareNoCase("r") == 0)
        s.bPrintSilent = TRUE;
    else if (token.CompareNoCase("p") == 0)
        s.bPrintAndExit = TRUE;
    else if (!token.IsEmpty() && (token[0] == 's' || token[0] == 'S'))
        s.ddeName = kSilentDdeName;
}
}

StartSwitches ScanStartSwitches(LPCTSTR lpszCommandLine)
{
    StartSwitches s;
    CString line = lpszCommandLine != NULL ? lpszCommandLine : "";
    int i = 0;
    const int n = line.GetLength();
    for (;;) {
        while (i < n && IsBlank(line[i]))
            ++i;
        if (i >= n || (line[i] != '-' && line[i] != '/'))
            break;
        ++i;
        int end = i;
        // A slash ends a token but a hyphen does not: "/p/u" is two switches, "-p-u" a single
        // token.
        while (end < n && !IsBlank(line[end]) && line[end] != '/')
            ++end;
        ApplyToken(line.Mid(i, end - i), s);
        i = end;
    }
    s.fileArgument = line.Mid(i);
    return s;
}

BOOL EndsInSeparator(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    TCHAR last = path[path.GetLength() - 1];
    return last == '\\' || last == '/';
}

FileArgumentKind ResolveFileArgument(const CString& argument, CString& path)
{
    path = argument;
    if (path.GetLength() >= 2 && path[0] == '"' && path[path.GetLength() - 1] == '"')
        path = path.Mid(1, path.GetLength() - 2);
    if (path.IsEmpty())
        return kNoFileArgument;
    if (EndsInSeparator(path))
        return kFolderArgument;
    // Only the last part of the path has the extension: "C:\FAX.001\NOTE"
    // is no page file.
    int nameStart = 0;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            nameStart = i + 1;
    int dot = path.ReverseFind('.');
    // Exactly three characters must follow the dot: "C:\IN\NOTE.001" becomes "C:\IN\NOTE.fax".
    // With no dot at all the index is -1 and the test fails.
    if (dot >= nameStart && path.GetLength() - dot == 4) {
        BOOL bDigits = TRUE;
        for (int i = dot + 1; i < path.GetLength(); ++i)
            bDigits = bDigits && std::isdigit((unsigned char)path[i]);
        if (bDigits)
            path = path.Left(dot) + ".fax";
    }
    return kFileToOpen;
}

BOOL FolderToChangeTo(const CString& path, int& nDrive, CString& folder)
{
    nDrive = 0;
    int end = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            end = i;
    if (end < 0)
        return FALSE;
    folder = path.Left(end + 1);
    int colon = folder.Find(':');
    // "C:\FAX\A.FAX" gives drive 3 and folder "\FAX". "C:A.FAX" gives drive 3 and an empty folder.
    if (colon == 1 && std::isalpha((unsigned char)folder[0])) {
        nDrive = std::toupper((unsigned char)folder[0]) - 'A' + 1;
        folder = folder.Mid(2);
    }
    if (folder.GetLength() > 1 && EndsInSeparator(folder))
        folder = folder.Left(folder.GetLength() - 1);
    return TRUE;
}

int NoMessagesAnswer(UINT nType)
{
    // The low four bits select the buttons; icon and default-button flags are ignored.
    switch (nType & 0x0F) {
    case 0x02: return 5;    // abort, retry, ignore: ignore
    case 0x03:              // yes, no, cancel
    case 0x04: return 6;    // yes, no: yes
    case 0x05: return 2;    // retry, cancel: cancel
    default: return 1;      // OK
    }
}

BOOL ParseWindowNumber(const CString& text, unsigned long& value)
{
    // Ten digits are enough for 4294967295, and they cannot overflow the 64-bit sum.
    if (text.IsEmpty() || text.GetLength() > 10)
        return FALSE;
    unsigned long long v = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!std::isdigit((unsigned char)text[i]))
            return FALSE;
        v = v * 10 + (unsigned long long)(text[i] - '0');
    }
    if (v == 0 || v > 0xFFFFFFFFull)
        return FALSE;
    value = (unsigned long)v;
    return TRUE;
}
