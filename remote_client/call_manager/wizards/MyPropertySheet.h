// The Call Manager's tabbed sheets: OK, Cancel, Help and Apply take their
// labels from the string table, and OK can be greyed (a book open only for
// reading).
#pragma once

#include "PropertySheet.h"

class CMyPropertySheet : public CPropertySheet {
    DECLARE_DYNAMIC(CMyPropertySheet)
public:
    CMyPropertySheet();
    explicit CMyPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CMyPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CMyPropertySheet() override;

    // Before the sheet is shown.
    void DisableOK() { m_bDisableOK = TRUE; }

    BOOL OnInitDialog() override;

protected:
    BOOL m_bDisableOK;
    DECLARE_MESSAGE_MAP()
};
