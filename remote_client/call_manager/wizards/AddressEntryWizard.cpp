/*
 * Moves an address book entry into the wizard's pages, runs them as one sheet and moves the values
 * back. Callers go through Load, Run and, if Run returned TRUE, Store; the pages are members, so
 * their values outlive the sheet. Yes/No questions are kept as button indexes, with 0 for Yes, and
 * are converted in both directions. ConnectNow reads the last page in the same way.
 */
#include "AddressEntryWizard.h"

#include "EntryWizardRules.h"

namespace {

// Any nonzero flag gives 0 (Yes) and zero gives 1 (No); Store reverses this with `== 0`, so a
// loaded flag of 5 is stored as 1.
int YesIndex(BYTE flag)
{
    return flag != 0 ? 0 : 1;
}

} // namespace

CAddressEntryWizard::CAddressEntryWizard()
{
}

void CAddressEntryWizard::Load(const AddrBookEntry& entry, BOOL bProposeCall)
{
    m_desc.m_strDescription = entry.name;
    m_logon.m_strLogonId = entry.logonId;
    m_logon.m_strPassword = entry.password;
    m_connection.m_deviceType = entry.deviceType;
    // The entry has one device name for whichever device it uses, so it is a modem name only when
    // the type says so.
    if (entry.deviceType == kDeviceModem)
        m_modem.m_strName = entry.deviceName;
    m_phone.m_dwCountryId = entry.country;
    m_phone.m_strAreaCode = entry.areaCode;
    m_phone.m_strPhone = entry.phoneNumber;
    // TCP/IP and SPX share one address field. Both pages are loaded from it, and Store picks one
    // of them by device type.
    m_tcp.m_strAddress = entry.networkAddress;
    m_tcp.m_nPort = entry.tcpPort;
    m_spx.m_strComputerName = entry.networkAddress;
    m_baudRate.m_nIgnoreCarrier = entry.alwaysConnected != 0;
    m_baudRate.m_dwBaudRate = entry.baudRate;
    m_logging.m_nLogConnections = entry.logConnections != 0;
    m_logging.m_nLogTransfers = entry.logFileTransfers != 0;
    m_security.m_nBlankHost = entry.blankHostScreen != 0;
    m_security.m_nLockHost = entry.lockHostInput != 0;
    m_encrypt.m_nChoice = YesIndex(entry.encryption);
    m_callback.m_nChoice = YesIndex(entry.requestCallback);
    m_callbackTimeout.m_nTimeout = entry.callbackTimeout;
    m_callbackPrompt.m_nChoice = YesIndex(entry.promptForCallback);
    m_callbackVia.m_nChoice = CallbackViaChoice(entry.callbackVia);
    m_callbackPhone.m_dwCountryId = entry.callbackCountry;
    m_callbackPhone.m_strAreaCode = entry.callbackAreaCode;
    m_callbackPhone.m_strPhone = entry.callbackPhone;
    m_callbackTcp.m_strAddress = entry.callbackAddress;
    m_callbackTcp.m_nPort = entry.callbackTcpPort;
    // 0 is the choice that ConnectNow tests for.
    m_finish.m_nChoice = bProposeCall ? 0 : 1;
}

BOOL CAddressEntryWizard::Run(CWnd* pParentWnd, LPCTSTR lpszCaption)
{
    // The page order here is the order in which they are added to the sheet.
    CWizardSheet sheet(lpszCaption, pParentWnd, 0);
    CWizardPage* pages[] = {&m_start, &m_desc, &m_logon, &m_connection, &m_modem, &m_phone, &m_tcp,
                            &m_spx, &m_direct, &m_baudRate, &m_logging, &m_security, &m_encrypt,
                            &m_callback, &m_callbackTimeout, &m_callbackPrompt, &m_callbackVia,
                            &m_callbackPhone, &m_callbackTcp, &m_finish};
    for (CWizardPage* pPage : pages)
        sheet.AddPage(pPage);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Any other way of ending the sheet gives FALSE, and the pages may then hold partly edited
    // values.
    return sheet.DoModal() == ID_WIZFINISH;
}

// Writes the values of all branches, including pages that do not apply to the chosen device; the
// device type decides only the device name and the network address.
void CAddressEntryWizard::Store(AddrBookEntry& entry) const
{
    SET_ENTRY_TEXT(entry, name, m_desc.m_strDescription);
    SET_ENTRY_TEXT(entry, logonId, m_logon.m_strLogonId);
    SET_ENTRY_TEXT(entry, password, m_logon.m_strPassword);
    entry.deviceType = m_connection.m_deviceType;
    // Stays null for a device type not listed below, and the entry then keeps the device name it
    // came with.
    const CString* pDevice = nullptr;
    switch (entry.deviceType) {
    case kDeviceModem:
        pDevice = &m_modem.m_strName;
        break;
    case kDeviceTcpIp:
        pDevice = &m_tcp.m_strDeviceName;
        break;
    case kDeviceSpx:
        pDevice = &m_spx.m_strDeviceName;
        break;
    case kDeviceDirectCable:
        pDevice = &m_direct.m_strName;
        break;
    }
    if (pDevice != nullptr)
        SET_ENTRY_TEXT(entry, deviceName, *pDevice);
    entry.country = m_phone.m_dwCountryId;
    SET_ENTRY_TEXT(entry, areaCode, m_phone.m_strAreaCode);
    SET_ENTRY_TEXT(entry, phoneNumber, m_phone.m_strPhone);
    // Every type but SPX takes the TCP page's address, so a modem entry stores that one too.
    SET_ENTRY_TEXT(entry, networkAddress,
                   entry.deviceType == kDeviceSpx ? m_spx.m_strComputerName : m_tcp.m_strAddress);
    entry.tcpPort = m_tcp.m_nPort;
    entry.baudRate = m_baudRate.m_dwBaudRate;
    entry.alwaysConnected = m_baudRate.m_nIgnoreCarrier != 0;
    entry.logConnections = m_logging.m_nLogConnections != 0;
    entry.logFileTransfers = m_logging.m_nLogTransfers != 0;
    entry.blankHostScreen = m_security.m_nBlankHost != 0;
    entry.lockHostInput = m_security.m_nLockHost != 0;
    entry.encryption = m_encrypt.m_nChoice == 0;
    entry.requestCallback = m_callback.m_nChoice == 0;
    entry.callbackTimeout = (WORD)m_callbackTimeout.m_nTimeout;
    entry.promptForCallback = m_callbackPrompt.m_nChoice == 0;
    entry.callbackVia = CallbackViaDevice(m_callbackVia.m_nChoice);
    // Copied from the entry, not from a page, so it must follow the device name above; for a
    // TCP/IP entry it receives the TCP device's name.
    SET_ENTRY_TEXT(entry, callbackModem, entry.deviceName);
    entry.callbackCountry = m_callbackPhone.m_dwCountryId;
    SET_ENTRY_TEXT(entry, callbackAreaCode, m_callbackPhone.m_strAreaCode);
    SET_ENTRY_TEXT(entry, callbackPhone, m_callbackPhone.m_strPhone);
    SET_ENTRY_TEXT(entry, callbackAddress, m_callbackTcp.m_strAddress);
    entry.callbackTcpPort = m_callbackTcp.m_nPort;
}
