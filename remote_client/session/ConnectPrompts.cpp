/*
 * Runs the phone number and network address dialogs for one call. Both functions fill the dialog
 * from the session parameters, leave those untouched when it is cancelled, and otherwise store the
 * entered texts within the fields' sizes. The answer is taken from the stored text, so OK on an
 * empty field returns FALSE although the parameters have been overwritten.
 */
#include "ConnectPrompts.h"

#include "ComputerNamePromptDlg.h"
#include "PhoneNumberDlg.h"

#include <cstring>

BOOL PromptPhoneNumber(CWnd* pParent, SessionParams* pParams)
{
    CPhoneNumberDlg dlg(pParent);
    dlg.m_dwCountry = pParams->countryCode;
    dlg.m_strAreaCode = pParams->areaCode;
    dlg.m_strPhone = pParams->phoneNumber;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    pParams->countryCode = dlg.m_dwCountry;
    CopyBoundedText(pParams->areaCode, sizeof pParams->areaCode, dlg.m_strAreaCode, dlg.m_strAreaCode.GetLength());
    CopyBoundedText(pParams->phoneNumber, sizeof pParams->phoneNumber, dlg.m_strPhone, dlg.m_strPhone.GetLength());
    return pParams->phoneNumber[0] != 0;
}

BOOL PromptNetworkAddress(CWnd* pParent, SessionParams* pParams, BYTE deviceType)
{
    CAddressPromptDlg addressDlg(pParent);
    CComputerNamePromptDlg nameDlg(pParent);
    CAddressPromptDlg* pDlg;
    if (deviceType == kDeviceTcp)
        pDlg = &addressDlg;
    else if (deviceType == kDeviceSpx)
        pDlg = &nameDlg;
    else
        return FALSE;
    pDlg->m_strText = pParams->networkAddress;
    if (pDlg->DoModal() != IDOK)
        return FALSE;
    CopyBoundedText(pParams->networkAddress, sizeof pParams->networkAddress, pDlg->m_strText,
                    pDlg->m_strText.GetLength());
    return pParams->networkAddress[0] != 0;
}
