// Message boxes of the imaging library go through one replaceable place:
// the application installs its own handler (which may answer the box
// itself), tests install a recorder. Without a handler the win32 tree shows
// the box (through the application's message boxes when there is one); the
// native tree has no screen and answers IDOK.
#pragma once

#include "Framework.h"

#ifndef MB_OK
#define MB_OK 0x00000000L
#endif

typedef int (*ImagingMessageHandler)(UINT nIDPrompt, UINT nType);

// Returns the previous handler; NULL brings back the default.
ImagingMessageHandler SetImagingMessageHandler(ImagingMessageHandler handler);
int ImagingMessageBox(UINT nIDPrompt, UINT nType);
