// Message boxes of the imaging library go through one replaceable place:
// the application installs its own handler (which may answer the box
// itself), tests install a recorder. Without a handler nothing is shown.
#pragma once

#include "Framework.h"

#ifndef MB_OK
#define MB_OK 0x00000000L
#endif

typedef int (*ImagingMessageHandler)(UINT nIDPrompt, UINT nType);

// Returns the previous handler.
ImagingMessageHandler SetImagingMessageHandler(ImagingMessageHandler handler);
int ImagingMessageBox(UINT nIDPrompt, UINT nType);
