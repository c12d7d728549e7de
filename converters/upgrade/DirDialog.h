// The folder picker: a save dialog of the old kind on the program's own
// template, which shows folders and drives only. The folder is the chosen
// path without its file name.
#pragma once

#include "CommonDialogs.h"

class CDirDialog : public CFileDialog {
public:
    CDirDialog(LPCTSTR lpszInitialFolder, CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;  // the name field as it was at OK

private:
    CString m_strInitialFolder;
};
