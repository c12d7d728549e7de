#include "ImagingMessage.h"

#ifdef _WIN32
#include "FrameworkStrings.h"
#include "WinApp.h"
#endif

namespace {

ImagingMessageHandler g_handler = NULL;

// The box itself, with the prompt from the string table.
int ShowMessage(UINT nIDPrompt, UINT nType)
{
#ifdef _WIN32
    if (AfxGetApp() != NULL)
        return AfxMessageBox(nIDPrompt, nType);
    CString text;
    AfxLoadString(nIDPrompt, text);
    return ::MessageBox(::GetActiveWindow(), text, NULL, nType | MB_TASKMODAL);
#else
    (void)nIDPrompt;
    (void)nType;
    return 1;   // IDOK: no screen to show it on
#endif
}

}  // namespace

ImagingMessageHandler SetImagingMessageHandler(ImagingMessageHandler handler)
{
    ImagingMessageHandler previous = g_handler;
    g_handler = handler;
    return previous;
}

int ImagingMessageBox(UINT nIDPrompt, UINT nType)
{
    return g_handler != NULL ? g_handler(nIDPrompt, nType) : ShowMessage(nIDPrompt, nType);
}
