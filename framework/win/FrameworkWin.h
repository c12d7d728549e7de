// The windowing class library, all of it, with the portable core.
#pragma once

#include "Framework.h"

#include "AfxRes.h"
#include "MessageMap.h"
#include "CmdTarget.h"
#include "Gdi.h"
#include "Wnd.h"
#include "WinApp.h"
#include "Dialog.h"
#include "Controls.h"
#include "DocView.h"
#include "FrameworkStrings.h"
#include "RectTracker.h"
#include "OleObjectFactory.h"
