/*
 * Turns a received DDE block first into a string and then into a verb with an optional argument,
 * matching the commands without regard to case.
 */
#include "FrameRules.h"

#include <cstring>

BOOL ReadDdeCommand(const void* pBlock, size_t nSize, CString& command)
{
    command.Empty();
    if (pBlock == NULL)
        return FALSE;
    const char* text = static_cast<const char*>(pBlock);
    // The search for the ending zero stays within nSize, so a block without one is refused instead
    // of being read past its end.
    const void* nul = std::memchr(text, 0, nSize);
    if (nul == NULL)
        return FALSE;
    command = CString(text, int(static_cast<const char*>(nul) - text));
    return TRUE;
}

DdeVerb ParseDdeCommand(const CString& command, CString& argument)
{
    argument.Empty();
    if (!command.IsEmpty() && command[0] == '[')
        return kDdeBracketed;
    // The blank is part of the match: "open a.tif" gives the argument "a.tif", while "open" alone
    // is unknown.
    if (command.GetLength() >= 5 && command.Left(5).CompareNoCase("open ") == 0) {
        argument = command.Mid(5);
        return kDdeOpen;
    }
    if (command.CompareNoCase("queryclose") == 0)
        return kDdeQueryClose;
    if (command.CompareNoCase("close") == 0)
        return kDdeClose;
    if (command.CompareNoCase("minimize") == 0)
        return kDdeMinimize;
    return kDdeUnknown;
}
