// Which controls the entry's Connection and Callback property pages show
// and enable: the Connection page by the chosen device's type, the
// Callback page by Request, Prompt/Always and the via choice.
#pragma once

#include "WinTypes.h"

#include <set>

// The Connection page's controls that come and go with the device type.
const std::set<int>& ConnectionTypeControls();
std::set<int> ConnectionControlsShown(BYTE deviceType);

struct CallbackControls {
    std::set<int> enabled;
    std::set<int> shown;
};
// The Callback page's controls that follow its choices (the Request box
// itself always shows and is always usable).
const std::set<int>& CallbackChoiceControls();
// nPrompt: 0 prompt each time, 1 always use this; nVia: 0 modem, 1 TCP/IP,
// 2 SPX.
CallbackControls CallbackControlStates(BOOL bRequest, int nPrompt, int nVia);
