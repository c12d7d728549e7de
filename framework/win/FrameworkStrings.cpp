/*
 * Finds the text for a string id, first in the program's resources and then in a built-in table of
 * English defaults. AfxLoadString is the one entry point, so a program can replace or translate a
 * default by defining a string with the same id, and still gets usable messages if it defines
 * none.
 */
#include "FrameworkStrings.h"
#include "AfxRes.h"
#include "WinApp.h"

namespace
{
struct DefaultText
{
    UINT nID;
    LPCTSTR text;
};

// Marks such as %1 and %2 are returned as they stand, to be filled in by the caller. A resource
// that replaces such a text should keep the same marks.
const DefaultText kDefaultTexts[] = {
    { AFX_IDS_IDLEMESSAGE, _T("Ready") },
    { AFX_IDS_HELPMODEMESSAGE, _T("Select an object on which to get Help") },
    { AFX_IDS_UNTITLED, _T("Untitled") },
    { AFX_IDP_INVALID_FILENAME, _T("Invalid filename.") },
    { AFX_IDP_FAILED_TO_OPEN_DOC, _T("Failed to open document.") },
    { AFX_IDP_FAILED_TO_SAVE_DOC, _T("Failed to save document.") },
    { AFX_IDP_ASK_TO_SAVE, _T("Save changes to %1?") },
    { AFX_IDP_FAILED_TO_CREATE_DOC, _T("Failed to create empty document.") },
    { AFX_IDP_FILE_TOO_LARGE, _T("The file is too large to open.") },
    { AFX_IDP_PARSE_INT, _T("Please enter an integer.") },
    { AFX_IDP_PARSE_REAL, _T("Please enter a number.") },
    { AFX_IDP_PARSE_INT_RANGE, _T("Please enter an integer between %1 and %2.") },
    { AFX_IDP_PARSE_REAL_RANGE, _T("Please enter a number between %1 and %2.") },
    { AFX_IDP_PARSE_STRING_SIZE, _T("Please enter no more than %1 characters.") },
    { AFX_IDP_PARSE_RADIO_BUTTON, _T("Please select a button.") },
    { AFX_IDP_PARSE_BYTE, _T("Please enter an integer between 0 and 255.") },
    { AFX_IDP_PARSE_UINT, _T("Please enter a positive integer.") },
    { AFX_IDP_FAILED_INVALID_FORMAT, _T("Unexpected file format.") },
    { AFX_IDP_FAILED_INVALID_PATH, _T("%1\nCannot find this file.\nPlease verify that the correct path and file name are given.") },
    { AFX_IDP_FAILED_DISK_FULL, _T("Destination disk drive is full.") },
    { AFX_IDP_FAILED_ACCESS_READ, _T("Unable to read from %1, it is opened by someone else.") },
    { AFX_IDP_FAILED_ACCESS_WRITE, _T("Unable to write to %1, it is read-only or opened by someone else.") },
    { AFX_IDP_FAILED_IO_ERROR_READ, _T("An unexpected error occurred while reading %1.") },
    { AFX_IDP_FAILED_IO_ERROR_WRITE, _T("An unexpected error occurred while writing %1.") },
    { AFX_IDP_INTERNAL_FAILURE, _T("Internal application error.") },
    { AFX_IDP_COMMAND_FAILURE, _T("Command failed.") },
    { AFX_IDP_FAILED_MEMORY_ALLOC, _T("Insufficient memory to perform operation.") },
};
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    // Room for 511 characters and the terminator; LoadString cuts a longer resource to fit.
    TCHAR buffer[512];
    // Zero means that no such string was found, and the defaults are tried next.
    if (::LoadString(AfxGetResourceHandle(), nID, buffer, 512) > 0)
    {
        rString = buffer;
        return TRUE;
    }
    for (const DefaultText& entry : kDefaultTexts)
    {
        if (entry.nID == nID)
        {
            rString = entry.text;
            return TRUE;
        }
    }
    // An unknown id leaves an empty string, not the caller's earlier text, so a caller that
    // ignores the result shows nothing stale.
    rString.Empty();
    return FALSE;
}
