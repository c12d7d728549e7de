#include "ImagingMessage.h"

namespace {
ImagingMessageHandler g_handler = NULL;
}

ImagingMessageHandler SetImagingMessageHandler(ImagingMessageHandler handler)
{
    ImagingMessageHandler previous = g_handler;
    g_handler = handler;
    return previous;
}

int ImagingMessageBox(UINT nIDPrompt, UINT nType)
{
    return g_handler != NULL ? g_handler(nIDPrompt, nType) : 1;   // IDOK
}
