/*
 * Keeps a port number, a radio choice and the controls in step. OnInitDialog derives the choice
 * from the port, the click handlers move values through UpdateData, and OnOK ends the dialog once
 * the number has passed the range check. UpdateControls enables the label or the edit by the
 * choice it has just read back.
 */
#include "TcpPortDlg.h"

#include "AddrBookEntry.h"
#include "resources/CallManagerResource.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CTcpPortDlg, CDialog)
    ON_BN_CLICKED(IDC_TCP_USE_DEFAULT, OnUseDefault)
    ON_BN_CLICKED(IDC_TCP_SPECIFY, OnSpecify)
END_MESSAGE_MAP()

CTcpPortDlg::CTcpPortDlg() : CDialog(IDD_TCP_PORT, nullptr), m_nPort(0), m_nChoice(-1), m_nDefaultPort(kDefaultTcpPort)
{
}

CTcpPortDlg::~CTcpPortDlg()
{
}

void CTcpPortDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TCP_DEFAULT_LABEL, m_wndDefaultPort);
    DDX_Control(pDX, IDC_TCP_PORT_EDIT, m_wndPort);
    DDX_Text(pDX, IDC_TCP_PORT_EDIT, m_nPort);
    DDV_MinMaxUInt(pDX, m_nPort, 1, 65535);
    DDX_Radio(pDX, IDC_TCP_USE_DEFAULT, m_nChoice);
}

BOOL CTcpPortDlg::OnInitDialog()
{
    if (m_nPort == 0)
        m_nPort = m_nDefaultPort;
    m_nChoice = m_nPort == m_nDefaultPort ? 0 : 1;
    // The base class copies the members into the controls here, so port and choice must be set
    // before it: 5414 gives choice 0, 6000 gives 1. The control members are usable after it.
    CDialog::OnInitDialog();
    m_wndPort.LimitText(5);
    char text[16];
    std::snprintf(text, sizeof text, "%ld", (long)m_nDefaultPort);
    m_wndDefaultPort.SetWindowText(text);
    UpdateControls();
    return TRUE;
}

void CTcpPortDlg::UpdateControls()
{
    // Reading back runs the range check, so a bad port is told at once.
    if (!UpdateData(TRUE))
        return;
    m_wndDefaultPort.EnableWindow(m_nChoice == 0);
    m_wndPort.EnableWindow(m_nChoice == 1);
}

void CTcpPortDlg::OnUseDefault()
{
    m_nPort = m_nDefaultPort;
    m_nChoice = 0;
    // Writing the default port out first replaces a bad number in the edit, which would fail the
    // check in UpdateControls.
    UpdateData(FALSE);
    UpdateControls();
}

void CTcpPortDlg::OnSpecify()
{
    UpdateControls();
    m_wndPort.SetSel(0, -1);
    m_wndPort.SetFocus();
}

void CTcpPortDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_nChoice == 0) {
        m_nPort = m_nDefaultPort;
        UpdateData(FALSE);
    }
    EndDialog(IDOK);
}
