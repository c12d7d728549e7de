/*
 * The address prompt shown on the computer name's own dialog template.
 */
#include "ComputerNamePromptDlg.h"

#include "SessionDialogsResource.h"

CComputerNamePromptDlg::CComputerNamePromptDlg(CWnd* pParent)
    : CAddressPromptDlg(pParent, IDD_COMPUTER_NAME_PROMPT)
{
}
