// Small helpers that several windows of the client share: whether an entry
// description is taken, the communication devices an entry or a call back
// can use, the computer's own TCP/IP address, and two path helpers.
#pragma once

#include "String.h"
#include "WinTypes.h"

#include <vector>

class CAddrBookFile;

// The address book view registers its open file here; the description check
// reads it. Null while there is none.
void SetMainAddressBook(CAddrBookFile* pBook);
CAddrBookFile* GetMainAddressBook();

// TRUE for the list's pseudo entry ("Add New Entry") or any entry's
// description, comparing letters A-Z without regard to case. The entry
// being edited counts too.
BOOL IsDescriptionUsed(LPCTSTR lpszDescription);
// The same comparison, for tests and for callers with their own strings.
bool SameDescription(LPCTSTR a, LPCTSTR b);

typedef void (*COMMDEVICEPROC)(DWORD dwDeviceType, LPCTSTR lpszName, DWORD_PTR dwContext);
// Data-modem lines (0x81) first, then "TCP/IP" (0x46), "SPX" (0x43) and
// "COM1".."COM4" (0x80), each only when its name loads.
void EnumCommDevices(COMMDEVICEPROC pfnCallback, DWORD_PTR dwContext);
void OfferCommDevices(const std::vector<CString>& dataModems, COMMDEVICEPROC pfnCallback, DWORD_PTR dwContext);

// The address under which this computer reaches itself by its own name, in
// dotted form, found with a loop-back connection to a port of 5414, 5424 ..
// 5504. The calls block.
BOOL GetLocalIPAddress(CString& strAddress);
// The same for a given name; the port that was listened on when asked.
BOOL FindLocalAddress(LPCTSTR lpszComputerName, CString& strAddress, WORD* pwListenPort = nullptr);
const WORD kFirstLocalProbePort = 5414;
const WORD kLocalProbePortStep = 10;
const int kLocalProbePortCount = 10;

#ifdef _WIN32
// TAPI line 0's name when it is a usable data modem, else "": the default
// entry's modem.
CString DefaultModemName();
#endif

void AppendPathComponent(CString& strPath, LPCTSTR lpszName);
void RemoveLastComponent(CString& strPath);
