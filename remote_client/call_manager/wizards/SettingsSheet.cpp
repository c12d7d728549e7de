/*
 * Runs the three settings pages on a working copy: the settings become values, the values fill the
 * pages, and after OK the same path is taken backwards. A new setting needs a line in both copies
 * here as well as in PresetSettingsSheet and StoreSettingsSheet.
 */
#include "SettingsSheet.h"

#include "ConnectOptions.h"
#include "GenOptions.h"
#include "MyPropertySheet.h"
#include "PerformanceOptions.h"
#include "resources/WizardResource.h"

BOOL DoSettingsSheet(CWnd* pMainWnd, CCallManagerSettings& settings, UINT nPageTemplateId)
{
    SettingsSheetValues values = PresetSettingsSheet(settings);
    CMyPropertySheet sheet(IDS_SETTINGS_TITLE, pMainWnd, 0);
    // The sheet keeps pointers to the pages, so they have to live until DoModal returns.
    CGenOptions general;
    CConnectOptions connect;
    CPerformanceOptions performance;
    general.m_strComputerName = values.strComputerName;
    general.m_nFullScreen = values.nFullScreen;
    general.m_nScale = values.nScale;
    general.m_nShortcutKeys = values.nShortcutKeys;
    connect.m_nRedialAttempts = values.nRedialAttempts;
    connect.m_nRedialDelay = values.nRedialDelay;
    connect.m_nSearchTime = values.nSearchTime;
    performance.m_nBitmapCache = values.nBitmapCache;
    performance.m_nFontCache = values.nFontCache;
    performance.m_nTextQuality = values.nTextQuality;
    performance.m_nDataCompression = values.nDataCompression;
    sheet.AddPage(&general);
    sheet.AddPage(&connect);
    sheet.AddPage(&performance);
    // The numbers are positions in the order of the AddPage calls above, so reordering the pages
    // means changing them too. IDD_CONNECT_OPTIONS gives 1, the second page.
    sheet.SetActivePage(nPageTemplateId == IDD_CONNECT_OPTIONS       ? 1
                        : nPageTemplateId == IDD_PERFORMANCE_OPTIONS ? 2
                                                                     : 0);
    // Leaving here on Cancel discards the edits, as nothing has been written to the settings yet.
    if (sheet.DoModal() != IDOK)
        return FALSE;
    values.strComputerName = general.m_strComputerName;
    values.nFullScreen = general.m_nFullScreen;
    values.nScale = general.m_nScale;
    values.nShortcutKeys = general.m_nShortcutKeys;
    values.nRedialAttempts = connect.m_nRedialAttempts;
    values.nRedialDelay = connect.m_nRedialDelay;
    values.nSearchTime = connect.m_nSearchTime;
    values.nBitmapCache = performance.m_nBitmapCache;
    values.nFontCache = performance.m_nFontCache;
    values.nTextQuality = performance.m_nTextQuality;
    values.nDataCompression = performance.m_nDataCompression;
    StoreSettingsSheet(values, settings);
    return TRUE;
}
