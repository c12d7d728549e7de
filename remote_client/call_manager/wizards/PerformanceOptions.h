// "Performance": bitmap cache size, cached fonts, text quality and data
// compression, each a list index (the items come with the page).
#pragma once

#include "PropertySheet.h"

class CPerformanceOptions : public CPropertyPage {
    DECLARE_DYNCREATE(CPerformanceOptions)
public:
    CPerformanceOptions();

    int m_nBitmapCache;
    int m_nFontCache;
    int m_nTextQuality;
    int m_nDataCompression;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
