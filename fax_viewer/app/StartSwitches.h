// What the viewer's command line asks for: the start switches by which the
// package's other programs drive it, and the file argument after them.
// Pure text rules, so that both trees test them.
#pragma once

#include "Framework.h"

struct StartSwitches
{
    BOOL bNoMessages = FALSE;       // nomsgs: every message box answered at once
    BOOL bNoFrame = FALSE;          // noframe: a child window, no bars, no settings
    BOOL bNoScroll = FALSE;         // noscroll
    BOOL bFirstPage = FALSE;        // firstpage
    BOOL bScan = FALSE;             // scan
    BOOL bAnnotate = FALSE;         // annotate
    BOOL bPrintAndExit = FALSE;     // p: print with the dialog, then end
    BOOL bPrintSilentExit = FALSE;  // u: print without dialog, then end
    BOOL bPrintSilent = FALSE;      // r: print without dialog, go on
    CString className;              // class:NAME (empty when none)
    CString ddeName;                // the DDE name: the last class: or s token
    BOOL bHasCaller = FALSE;        // hwnd:N with a decimal number N
    unsigned long nCaller = 0;
    CString fileArgument;           // the rest of the line
};

// The DDE name a token starting with 's' gives.
extern const TCHAR kSilentDdeName[];

// Scans switches (after '-' or '/', case-insensitive, up to a blank, '/'
// or the end) until the first text that is not a switch.
StartSwitches ScanStartSwitches(LPCTSTR lpszCommandLine);

enum FileArgumentKind
{
    kNoFileArgument,    // start an empty document
    kFolderArgument,    // change to the folder, start an empty document
    kFileToOpen,
};

// The file argument as the viewer opens it: one pair of enclosing quotes
// goes (the shell's open command quotes the name), a page file of a fax
// document (extension of three digits in the last part of the path)
// becomes its main file with the extension ".fax".
FileArgumentKind ResolveFileArgument(const CString& argument, CString& path);

// Whether a path ends in a folder separator.
BOOL EndsInSeparator(const CString& path);

// The drive (1 = A, 0 = keep) and the folder _chdir gets for a path: the
// folder part up to the last '\', '/' or ':'; a trailing separator goes
// unless the folder is a root. FALSE when the path has no folder part.
BOOL FolderToChangeTo(const CString& path, int& nDrive, CString& folder);

// The answer a message box of the given type gets under nomsgs.
int NoMessagesAnswer(UINT nType);

// A decimal number with nothing after it, above 0 and within 32 bits.
BOOL ParseWindowNumber(const CString& text, unsigned long& value);
