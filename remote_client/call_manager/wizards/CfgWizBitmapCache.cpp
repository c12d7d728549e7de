/*
 * Ties the shared list page to the bitmap cache dialog and list.
 */
#include "CfgWizBitmapCache.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizBitmapCache, CWizListPage)

CCfgWizBitmapCache::CCfgWizBitmapCache() : CWizListPage(IDD_CFG_BITMAP_CACHE, IDC_BITMAP_CACHE)
{
}
