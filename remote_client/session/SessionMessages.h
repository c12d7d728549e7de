// The private window messages of a session: from its threads and its status
// dialog to the owner window (the Call Manager's main frame), from the link
// drivers to the status dialog, and between the session's own windows.
// Posted unless marked "sent". Notifications to the owner carry the session
// as wParam.
#pragma once

#include "LinkDriver.h"

constexpr UINT WM_RC_CONNECTED = kWmUser + 0x400;
constexpr UINT WM_RC_CONNECTION_LOST = kWmUser + 0x401;
constexpr UINT WM_RC_HELLO_ACCEPTED = kWmUser + 0x402;
constexpr UINT WM_RC_LOGON_INVALID = kWmUser + 0x403;
constexpr UINT WM_RC_LOGON_FAILED = kWmUser + 0x404;
constexpr UINT WM_RC_SESSION_STARTED = kWmUser + 0x405;
constexpr UINT WM_RC_TRANSFER_ENDED = kWmUser + 0x406;
constexpr UINT WM_RC_SESSION_ENDED = kWmUser + 0x407;
// WM_RC_DIAL_STATUS (0x80B) and WM_RC_NETWORK_STATUS (0x811): LinkDriver.h.
constexpr UINT WM_RC_HOST_ENDED = kWmUser + 0x40C;
constexpr UINT WM_RC_HOST_DISCONNECTED = kWmUser + 0x40D;
constexpr UINT WM_RC_PLACE_CALL = kWmUser + 0x40F;
constexpr UINT WM_RC_SESSION_CANCELLED = kWmUser + 0x410;
constexpr UINT WM_RC_CLOSE_LINK = kWmUser + 0x413;      // sent: wParam 1 unloads the driver too
constexpr UINT WM_RC_HOST_NO_ANSWER = kWmUser + 0x415;
constexpr UINT WM_RC_ENCRYPTION_REQUIRED = kWmUser + 0x416;
constexpr UINT WM_RC_HELLO_REFUSED = kWmUser + 0x417;
constexpr UINT WM_RC_OPEN_LINK = kWmUser + 0x41B;       // sent: wParam open mode; returns the link's code
constexpr UINT WM_RC_CALLBACK_REQUEST = kWmUser + 0x41C;  // to the status dialog: wParam host mode
constexpr UINT WM_RC_LOCK_KEYS = kWmUser + 0x41E;

static_assert(WM_RC_CONNECTED == 0x800 && WM_RC_OPEN_LINK == 0x81B, "message numbers are an interface");
static_assert(WM_RC_DIAL_STATUS == 0x80B && WM_RC_NETWORK_STATUS == 0x811, "driver messages");
