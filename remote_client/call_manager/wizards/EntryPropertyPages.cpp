/*
 * Moves an address book entry through four property pages: its fields go into the pages' members,
 * one modal sheet edits them, and the members go back into the entry. Load comes first, then Run,
 * and Store belongs only after Run returned TRUE, since Store overwrites the entry without knowing
 * how the sheet ended. The pages are members of this class, so their values outlive the sheet's
 * windows.
 */
#include "EntryPropertyPages.h"

#include "EntryWizardRules.h"
#include "MyPropertySheet.h"

void CEntryPropertyPages::Load(AddrBookEntry& entry, BOOL bDefaults)
{
    m_logon.m_bEditable = !bDefaults;
    m_logon.m_strLogonId = entry.logonId;
    m_logon.m_strPassword = entry.password;
    // The comparison turns any nonzero stored flag into 1, the checked state of a check box; a
    // stored 4 would not be a valid state.
    m_logon.m_nLogConnections = entry.logConnections != 0;
    m_logon.m_nLogTransfers = entry.logFileTransfers != 0;
    m_connection.m_strDeviceName = entry.deviceName;
    m_connection.m_deviceType = entry.deviceType;
    // A pointer into the entry, not a copy: the entry must stay alive while the sheet runs, and
    // Store has no line for this field.
    m_connection.m_pModemConfig = entry.tapiDevConfig;
    m_connection.m_nModemConfigSize = sizeof entry.tapiDevConfig;
    m_connection.m_dwBaudRate = entry.baudRate;
    m_connection.m_dwCountryId = entry.country;
    m_connection.m_strAreaCode = entry.areaCode;
    m_connection.m_strNetworkAddress = entry.networkAddress;
    m_connection.m_strPhone = entry.phoneNumber;
    m_connection.m_nIgnoreCarrier = entry.alwaysConnected != 0;
    m_connection.m_nTcpPort = entry.tcpPort;
    m_security.m_nBlankHost = entry.blankHostScreen != 0;
    m_security.m_nLockHost = entry.lockHostInput != 0;
    m_security.m_nEncryption = entry.encryption != 0;
    m_callback.m_strModem = entry.callbackModem;
    m_callback.m_nVia = CallbackViaChoice(entry.callbackVia);
    m_callback.m_nRequest = entry.requestCallback != 0;
    // The radio order is the reverse of the flag: a nonzero flag gives 0 (prompt), a zero flag
    // gives 1 (always use this).
    m_callback.m_nPrompt = entry.promptForCallback != 0 ? 0 : 1;
    m_callback.m_nTimeout = entry.callbackTimeout;
    m_callback.m_dwCountryId = entry.callbackCountry;
    m_callback.m_strAreaCode = entry.callbackAreaCode;
    m_callback.m_strPhone = entry.callbackPhone;
    m_callback.m_strNetworkAddress = entry.callbackAddress;
    m_callback.m_nTcpPort = entry.callbackTcpPort;
}

BOOL CEntryPropertyPages::Run(CWnd* pParentWnd, LPCTSTR lpszCaption, BOOL bReadOnly)
{
    CMyPropertySheet sheet(lpszCaption, pParentWnd, 0);
    // Must precede DoModal, because the sheet looks at the flag only once, while it initialises.
    if (bReadOnly)
        sheet.DisableOK();
    sheet.AddPage(&m_logon);
    sheet.AddPage(&m_connection);
    sheet.AddPage(&m_security);
    sheet.AddPage(&m_callback);
    return sheet.DoModal() == IDOK;
}

void CEntryPropertyPages::Store(AddrBookEntry& entry) const
{
    SET_ENTRY_TEXT(entry, logonId, m_logon.m_strLogonId);
    SET_ENTRY_TEXT(entry, password, m_logon.m_strPassword);
    entry.logConnections = m_logon.m_nLogConnections != 0;
    entry.logFileTransfers = m_logon.m_nLogTransfers != 0;
    entry.deviceType = m_connection.m_deviceType;
    SET_ENTRY_TEXT(entry, deviceName, m_connection.m_strDeviceName);
    entry.country = m_connection.m_dwCountryId;
    SET_ENTRY_TEXT(entry, areaCode, m_connection.m_strAreaCode);
    SET_ENTRY_TEXT(entry, phoneNumber, m_connection.m_strPhone);
    SET_ENTRY_TEXT(entry, networkAddress, m_connection.m_strNetworkAddress);
    entry.tcpPort = m_connection.m_nTcpPort;
    entry.baudRate = m_connection.m_dwBaudRate;
    entry.alwaysConnected = m_connection.m_nIgnoreCarrier != 0;
    entry.blankHostScreen = m_security.m_nBlankHost != 0;
    entry.lockHostInput = m_security.m_nLockHost != 0;
    entry.encryption = m_security.m_nEncryption != 0;
    SET_ENTRY_TEXT(entry, callbackModem, m_callback.m_strModem);
    // Not an exact inverse of Load: a type other than SPX or TCP/IP was shown as choice 0 and is
    // written back as the modem type.
    entry.callbackVia = CallbackViaDevice(m_callback.m_nVia);
    entry.requestCallback = m_callback.m_nRequest != 0;
    entry.promptForCallback = m_callback.m_nPrompt == 0;
    // The cast keeps the low 16 bits, so the page's value has to stay within 0 to 65535.
    entry.callbackTimeout = (WORD)m_callback.m_nTimeout;
    entry.callbackCountry = m_callback.m_dwCountryId;
    SET_ENTRY_TEXT(entry, callbackAreaCode, m_callback.m_strAreaCode);
    SET_ENTRY_TEXT(entry, callbackPhone, m_callback.m_strPhone);
    SET_ENTRY_TEXT(entry, callbackAddress, m_callback.m_strNetworkAddress);
    entry.callbackTcpPort = m_callback.m_nTcpPort;
}
