// The upgrade utility's application: starts the package's libraries and
// OLE, then runs the main dialog with the temporary folder as the current
// folder.
#pragma once

#include "WinApp.h"

class CConvertApp : public CWinApp {
public:
    CConvertApp();

    BOOL InitInstance() override;

    WORD m_wVersion;                    // the version a manual conversion starts from
    BOOL m_bAutomatic;                  // "auto" on the command line
    unsigned long m_dwConversionVersion;    // the version every conversion call is given
};

extern CConvertApp theApp;
