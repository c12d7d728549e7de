// The connect-time prompts as the Call Manager's main frame runs them: the
// values go into this call's session parameters only.
#pragma once

#include "FrameworkWin.h"
#include "SessionParams.h"

// TRUE when a phone number was entered (country, area code of at most 7 and
// number of at most 95 characters are stored).
BOOL PromptPhoneNumber(CWnd* pParent, SessionParams* pParams);
// 'F' asks for a TCP/IP address, 'C' for an SPX computer name; any other
// type answers FALSE at once. TRUE when a text was entered (at most 127).
BOOL PromptNetworkAddress(CWnd* pParent, SessionParams* pParams, BYTE deviceType);
