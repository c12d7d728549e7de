// Go To Page: a page number from 1 to the document's last page. The view
// sets both before DoModal and reads the page after IDOK.
#pragma once

#include "FrameworkWin.h"

class CGotoPageDlg : public CDialog
{
public:
    explicit CGotoPageDlg(CWnd* pParent = nullptr);
    ~CGotoPageDlg() override = default;

    void DoDataExchange(CDataExchange* pDX) override;

    int m_nPage;        // 1-based
    int m_nMaxPage;
};
