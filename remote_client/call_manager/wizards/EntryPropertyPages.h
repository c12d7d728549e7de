// The four property pages of an address book entry, or of the default
// settings for new entries, loaded from the entry and read back on OK.
#pragma once

#include "AddrBookEntry.h"
#include "CallbackProp.h"
#include "DialDirDevice.h"
#include "DialDirProp.h"
#include "LoginOptionsProp.h"

class CEntryPropertyPages {
public:
    // The pages edit `entry` until Store; its modem configuration in place.
    // The default settings keep no logon: its fields are greyed.
    void Load(AddrBookEntry& entry, BOOL bDefaults);
    // TRUE when the sheet ended with OK; `bReadOnly` greys OK.
    BOOL Run(CWnd* pParentWnd, LPCTSTR lpszCaption, BOOL bReadOnly);
    void Store(AddrBookEntry& entry) const;

    CLoginOptionsProp m_logon;
    CDialDirDevice m_connection;
    CDialDirProp m_security;
    CCallbackProp m_callback;
};
