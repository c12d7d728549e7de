/*
 * Passes four list selections between the Performance page's members and its drop-down lists.
 */
#include "PerformanceOptions.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CPerformanceOptions, CPropertyPage)

CPerformanceOptions::CPerformanceOptions()
    : CPropertyPage(IDD_PERFORMANCE_OPTIONS), m_nBitmapCache(-1), m_nFontCache(-1), m_nTextQuality(-1), m_nDataCompression(-1)
{
}

void CPerformanceOptions::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Without a selection the index comes back as -1, which StoreSettingsSheet takes as a sign to
    // leave the setting alone.
    DDX_CBIndex(pDX, IDC_BITMAP_CACHE, m_nBitmapCache);
    DDX_CBIndex(pDX, IDC_FONT_CACHE, m_nFontCache);
    DDX_CBIndex(pDX, IDC_TEXT_QUALITY, m_nTextQuality);
    DDX_CBIndex(pDX, IDC_DATA_COMPRESSION, m_nDataCompression);
}
