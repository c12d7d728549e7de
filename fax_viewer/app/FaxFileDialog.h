// The open and save dialog of the document's file commands: the default
// extension follows the chosen type, a type change rewrites the typed
// name's extension, a fax document is saved only under ".FAX", and in scan
// mode the dialog belongs to the calling program's window.
#pragma once

#include "CommonDialogs.h"

class CFaxFileDialog : public CFileDialog
{
public:
    CFaxFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                   DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                   CWnd* pParentWnd = NULL);
    ~CFaxFileDialog() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL OnFileNameOK() override;
    void OnTypeChange() override;
    void OnInitDone() override;

    // n < 1: the type selected now; n >= 1: the n-th type.
    LPCTSTR GetFilterPattern(int n) const;
    LPCTSTR GetFilterExtension(int n) const;

protected:
    void OnSelChangeFileType();
    int GetSelectedType() const;
    void SetDefaultExtension(LPCTSTR lpszExtension);

    LPCTSTR m_lpszDefaultExt;

    DECLARE_MESSAGE_MAP()
};
