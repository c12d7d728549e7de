/*
 * Turns the command line into a CCommandLineInfo and then acts on it. ParseCommandLine cuts the
 * text into tokens and feeds them in order to ParseParam, which records the command and the names;
 * ProcessShellCommand must run afterwards, as it reads them. It returns FALSE after a print
 * command even when the document opened.
 */
#include "WinApp.h"

#include <cstring>

CCommandLineInfo::CCommandLineInfo()
    : m_bShowSplash(TRUE), m_bRunEmbedded(FALSE), m_bRunAutomated(FALSE), m_nShellCommand(FileNew)
{
}

void CCommandLineInfo::ParseParam(LPCTSTR lpszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(lpszParam);
    else
        ParseParamNotFlag(lpszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(LPCTSTR pszParam)
{
    if (lstrcmpi(pszParam, _T("pt")) == 0)
        m_nShellCommand = FilePrintTo;
    else if (lstrcmpi(pszParam, _T("p")) == 0)
        m_nShellCommand = FilePrint;
    else if (lstrcmpi(pszParam, _T("dde")) == 0)
        m_nShellCommand = FileDDE;
    else if (lstrcmpi(pszParam, _T("Embedding")) == 0)
    {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    }
    else if (lstrcmpi(pszParam, _T("Automation")) == 0)
    {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

void CCommandLineInfo::ParseParamNotFlag(LPCTSTR pszParam)
{
    // The first name is the file; later ones count only once pt has been seen. So /pt a.txt P D Q
    // gives printer P, driver D and port Q, and a further name is dropped.
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    // Decided at the last parameter because a flag may follow the name: a.txt alone becomes
    // FileOpen, while a.txt /p stays FilePrint.
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

// Splits the command line as the C runtime does: blanks separate, double
// quotes group; a leading '/' or '-' makes a flag.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Collected first, so that the loop below knows which parameter is the last.
    CStringArray tokens;
    LPCTSTR p = m_lpCmdLine != nullptr ? m_lpCmdLine : _T("");
    while (*p != 0)
    {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p == 0)
            break;
        CString token;
        BOOL bQuoted = FALSE;
        for (; *p != 0 && (bQuoted || (*p != ' ' && *p != '\t')); ++p)
        {
            // The quote itself is dropped and may stand inside a token: "my file".txt gives my
            // file.txt. An unclosed quote runs to the end of the line.
            if (*p == '"')
                bQuoted = !bQuoted;
            else
                token += *p;
        }
        tokens.Add(token);
    }
    for (int i = 0; i < tokens.GetSize(); ++i)
    {
        LPCTSTR param = tokens[i];
        BOOL bFlag = FALSE;
        BOOL bLast = i + 1 == tokens.GetSize();
        if (param[0] == '-' || param[0] == '/')
        {
            bFlag = TRUE;
            ++param;
        }
        rCmdInfo.ParseParam(param, bFlag, bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // A handler that takes ID_FILE_NEW replaces OnFileNew; either way success means that a
        // main window exists.
        if (!OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr)
            return FALSE;
        m_nCmdShow = SW_HIDE;
        if (m_pMainWnd != nullptr)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;
    case CCommandLineInfo::FileDDE:
        m_nCmdShow = SW_HIDE;   // the DDE conversation says what to open
        return TRUE;
    default:
        return TRUE;
    }
}
