// The one replaceable place through which every common dialog of a
// program is shown: the library's dialog classes and the application's own
// document file prompt. A test (or a program driven by another) installs a
// runner of its own and answers them without a person.
#pragma once

#include "FrameworkWin.h"

#include <commdlg.h>

class CFileDialog;
class CPrintDialog;

// The default shows the system's dialogs.
class CCommonDialogRunner {
public:
    virtual ~CCommonDialogRunner() = default;
    // Each returns what the system call returns: nonzero for OK. pDialog
    // is NULL for the application's document file prompt, which has no
    // dialog object.
    virtual BOOL RunFileDialog(CFileDialog* pDialog, OPENFILENAME* pOfn, BOOL bOpen);
    virtual BOOL RunFontDialog(CHOOSEFONT* pCf);
    virtual BOOL RunColorDialog(CHOOSECOLOR* pCc);
    virtual BOOL RunPrintDialog(PRINTDLG* pPd);
};

CCommonDialogRunner* AfxGetCommonDialogRunner();
// Installs pRunner (NULL puts the system's back); returns the one before.
CCommonDialogRunner* AfxSetCommonDialogRunner(CCommonDialogRunner* pRunner);
