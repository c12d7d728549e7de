/*
 * Hands the font list's control to the list page base class.
 */
#include "CfgWizFontCache.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizFontCache, CWizListPage)

CCfgWizFontCache::CCfgWizFontCache() : CWizListPage(IDD_CFG_FONT_CACHE, IDC_FONT_CACHE)
{
}
