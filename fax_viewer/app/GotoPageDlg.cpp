/*
 * Moves the page number between member and edit control, and on OK refuses one outside 1 to
 * m_nMaxPage.
 */
#include "GotoPageDlg.h"

#include "resources/AppResources.h"

CGotoPageDlg::CGotoPageDlg(CWnd* pParent) : CDialog(IDD_GOTO_PAGE, pParent), m_nPage(0), m_nMaxPage(0)
{
}

void CGotoPageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GOTO_PAGE, m_nPage);
    DDV_MinMaxInt(pDX, m_nPage, 1, m_nMaxPage);
}
