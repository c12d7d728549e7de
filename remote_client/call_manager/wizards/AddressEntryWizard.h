// The Address Entry Wizard's twenty pages in their order, loaded from a
// proposed entry and read back into it after Finish. The address book view
// runs it for a new entry.
#pragma once

#include "AddrBookEntry.h"
#include "WizPageBaudRate.h"
#include "WizPageCallback.h"
#include "WizPageCallbackPhone.h"
#include "WizPageCallbackPrompt.h"
#include "WizPageCallbackTCPIP.h"
#include "WizPageCallbackTimeout.h"
#include "WizPageCallbackVia.h"
#include "WizPageConnectDirect.h"
#include "WizPageConnectModem.h"
#include "WizPageConnectPhoneNumber.h"
#include "WizPageConnectSPX.h"
#include "WizPageConnectTCP.h"
#include "WizPageConnection.h"
#include "WizPageDesc.h"
#include "WizPageEncrypt.h"
#include "WizPageFinish.h"
#include "WizPageLogging.h"
#include "WizPageLogon.h"
#include "WizPageSecurity.h"
#include "WizPageStart.h"
#include "WizardSheet.h"

class CAddressEntryWizard {
public:
    CAddressEntryWizard();
    CAddressEntryWizard(const CAddressEntryWizard&) = delete;
    CAddressEntryWizard& operator=(const CAddressEntryWizard&) = delete;

    // `bProposeCall` presets the last page to connect at once.
    void Load(const AddrBookEntry& entry, BOOL bProposeCall);
    // TRUE when the wizard ended with Finish.
    BOOL Run(CWnd* pParentWnd, LPCTSTR lpszCaption);
    // The pages' values into the entry (after Finish).
    void Store(AddrBookEntry& entry) const;
    BOOL ConnectNow() const { return m_finish.m_nChoice == 0; }

    CWizPageStart m_start;
    CWizPageDesc m_desc;
    CWizPageLogon m_logon;
    CWizPageConnection m_connection;
    CWizPageConnectModem m_modem;
    CWizPageConnectPhoneNumber m_phone;
    CWizPageConnectTCP m_tcp;
    CWizPageConnectSPX m_spx;
    CWizPageConnectDirect m_direct;
    CWizPageBaudRate m_baudRate;
    CWizPageLogging m_logging;
    CWizPageSecurity m_security;
    CWizPageEncrypt m_encrypt;
    CWizPageCallback m_callback;
    CWizPageCallbackTimeout m_callbackTimeout;
    CWizPageCallbackPrompt m_callbackPrompt;
    CWizPageCallbackVia m_callbackVia;
    CWizPageCallbackPhone m_callbackPhone;
    CWizPageCallbackTCPIP m_callbackTcp;
    CWizPageFinish m_finish;
};
