// OLE for the program's thread: compound files, the clipboard's data
// objects and drag and drop need it.
#include "WinApp.h"

#include <ole2.h>

BOOL AfxOleInit()
{
    HRESULT hr = ::OleInitialize(nullptr);
    return SUCCEEDED(hr);
}

void AfxEnableControlContainer()
{
}
