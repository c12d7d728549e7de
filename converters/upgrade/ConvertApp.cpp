#include "ConvertApp.h"

#include "ConvertDlg.h"
#include "MarrowbyRes.h"
#include "OleObjectFactory.h"
#include "UpgradePaths.h"

#include "dvddir32.h"

CConvertApp theApp;

CConvertApp::CConvertApp() : m_wVersion(0), m_bAutomatic(FALSE), m_dwConversionVersion(0)
{
}

BOOL CConvertApp::InitInstance()
{
    dvDirStartup();     // the directory library wants to be first
    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControls();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
        COleObjectFactory::RegisterAll();
        return TRUE;
    }
    COleObjectFactory::UpdateRegistryAll();

    CConvertDlg dlg;
    m_pMainWnd = &dlg;
    m_wVersion = 0;
    CString commandLine = m_lpCmdLine;
    commandLine.MakeLower();
    m_bAutomatic = IsAutomaticCommandLine(commandLine) ? TRUE : FALSE;
    dlg.m_bAutomatic = m_bAutomatic;

    // Relative names in the file list are taken from the temporary folder.
    char startFolder[MAX_PATH] = "";
    char tempFolder[MAX_PATH] = "";
    ::GetCurrentDirectoryA(sizeof startFolder, startFolder);
    if (::GetTempPathA(sizeof tempFolder, tempFolder) != 0)
        ::SetCurrentDirectoryA(tempFolder);
    dlg.DoModal();
    ::SetCurrentDirectoryA(startFolder);
    m_pMainWnd = NULL;
    return FALSE;   // no message loop: the dialog was the program
}
