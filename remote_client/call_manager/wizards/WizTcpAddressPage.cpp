/*
 * Exchanges the address text and keeps a port that a separate dialog edits. The Advanced button
 * passes m_nPort by reference, so an accepted port is stored at once, without waiting for Next.
 */
#include "WizTcpAddressPage.h"

#include "AddrBookEntry.h"
#include "TcpPortDlg.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNAMIC(CWizTcpAddressPage, CWizAddressPage)

BOOL EditTcpPort(DWORD& nPort)
{
    CTcpPortDlg dlg;
    dlg.m_nPort = nPort;
    dlg.m_nDefaultPort = kDefaultTcpPort;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // A 0 from the dialog leaves the old port in place, though the result is still TRUE.
    if (dlg.m_nPort != 0)
        nPort = dlg.m_nPort;
    return TRUE;
}

CWizTcpAddressPage::CWizTcpAddressPage(UINT nIDTemplate, UINT nNextPage, BOOL bOffersFinish)
    : CWizAddressPage(nIDTemplate, nNextPage, bOffersFinish), m_nPort(kDefaultTcpPort)
{
}

void CWizTcpAddressPage::DoDataExchange(CDataExchange* pDX)
{
    CWizAddressPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strAddress);
    DDV_MaxChars(pDX, m_strAddress, 127);
}

BOOL CWizTcpAddressPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ADVANCED && HIWORD(wParam) == BN_CLICKED) {
        // The result can be ignored, since Cancel leaves m_nPort as it was.
        EditTcpPort(m_nPort);
        return TRUE;
    }
    return CWizAddressPage::OnCommand(wParam, lParam);
}
