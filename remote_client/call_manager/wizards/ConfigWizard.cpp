/*
 * Builds the settings wizard's sheet, runs it and carries the answers back. RunConfigWizard turns
 * the settings into a plain values struct, RunConfigWizardSheet copies that into the pages and,
 * after Finish, out of them again, and then the settings are updated and saved. Any other ending
 * leaves both the values and the settings untouched. The pages live only as long as one run of the
 * sheet.
 */
#include "ConfigWizard.h"

#include "CfgWizBitmapCache.h"
#include "CfgWizComputerName.h"
#include "CfgWizDataCompression.h"
#include "CfgWizFinish.h"
#include "CfgWizFirstStart.h"
#include "CfgWizFontCache.h"
#include "CfgWizFullScreen.h"
#include "CfgWizNetSearch.h"
#include "CfgWizPerfQuery.h"
#include "CfgWizRedial.h"
#include "CfgWizScaleScreen.h"
#include "CfgWizStart.h"
#include "CfgWizSystemKeys.h"
#include "CfgWizTextQuality.h"
#include "WizardSheet.h"
#include "resources/WizardResource.h"

#include <memory>
#include <new>
#include <vector>

namespace {

// The pages in the order they stand in the sheet; a page that cannot be
// made is left out.
struct ConfigWizardPages {
    // Owns the pages; the typed pointers below only refer to them and are valid as long as this
    // struct is.
    std::vector<std::unique_ptr<CWizardPage>> owned;
    // Null until added, and still null if the page could not be allocated. The welcome page has no
    // pointer here because it holds no values.
    CCfgWizComputerName* pName = nullptr;
    CCfgWizFullScreen* pFullScreen = nullptr;
    CCfgWizScaleScreen* pScale = nullptr;
    CCfgWizSystemKeys* pKeys = nullptr;
    CCfgWizRedial* pRedial = nullptr;
    CCfgWizNetSearch* pSearch = nullptr;
    CCfgWizPerfQuery* pPerf = nullptr;
    CCfgWizBitmapCache* pBitmapCache = nullptr;
    CCfgWizFontCache* pFontCache = nullptr;
    CCfgWizTextQuality* pTextQuality = nullptr;
    CCfgWizDataCompression* pCompression = nullptr;
    CCfgWizFinish* pFinish = nullptr;

    // Creates a page, takes ownership and appends it to the sheet, so the order of the calls is
    // the order of the pages. Returns null when there is no memory.
    template <class Page> Page* Add(CWizardSheet& sheet)
    {
        Page* pPage = new (std::nothrow) Page;
        if (pPage != nullptr) {
            owned.emplace_back(pPage);
            sheet.AddPage(pPage);
        }
        return pPage;
    }
};

// Copies a value into a page member; a page that was left out is passed over.
template <class Page, class T> void Preset(Page* pPage, T Page::*member, const T& value)
{
    if (pPage != nullptr)
        pPage->*member = value;
}

// The reverse of Preset: without its page, the value keeps what the caller put in, so a left-out
// page cannot change a setting.
template <class Page, class T> void ReadBack(Page* pPage, T Page::*member, T& value)
{
    if (pPage != nullptr)
        value = pPage->*member;
}

} // namespace

BOOL RunConfigWizardSheet(CWnd* pParentWnd, ConfigWizardValues& values)
{
    CWizardSheet sheet(IDS_SETTINGS_TITLE, pParentWnd, 0);
    // The sheet gets raw pointers to these pages, so they must outlive DoModal. Being declared
    // after the sheet, they are destroyed before it.
    ConfigWizardPages pages;
    if (values.bFirstRun)
        pages.Add<CCfgWizFirstStart>(sheet);
    else
        pages.Add<CCfgWizStart>(sheet);
    // The performance question must stand directly before its four pages and the last page after
    // them, since answering no jumps over exactly that stretch.
    pages.pName = pages.Add<CCfgWizComputerName>(sheet);
    pages.pFullScreen = pages.Add<CCfgWizFullScreen>(sheet);
    pages.pScale = pages.Add<CCfgWizScaleScreen>(sheet);
    pages.pKeys = pages.Add<CCfgWizSystemKeys>(sheet);
    pages.pRedial = pages.Add<CCfgWizRedial>(sheet);
    pages.pSearch = pages.Add<CCfgWizNetSearch>(sheet);
    pages.pPerf = pages.Add<CCfgWizPerfQuery>(sheet);
    pages.pBitmapCache = pages.Add<CCfgWizBitmapCache>(sheet);
    pages.pFontCache = pages.Add<CCfgWizFontCache>(sheet);
    pages.pTextQuality = pages.Add<CCfgWizTextQuality>(sheet);
    pages.pCompression = pages.Add<CCfgWizDataCompression>(sheet);
    pages.pFinish = pages.Add<CCfgWizFinish>(sheet);

    // The template arguments are spelled out because deduction would fail for the choice and list
    // pages: the pointer names the derived class, the member its base. The values must be in place
    // before DoModal, which creates the dialogs from them.
    Preset<CCfgWizComputerName, CString>(pages.pName, &CCfgWizComputerName::m_strName, values.strComputerName);
    Preset<CWizChoicePage, int>(pages.pFullScreen, &CWizChoicePage::m_nChoice, values.nFullScreen);
    Preset<CWizChoicePage, int>(pages.pScale, &CWizChoicePage::m_nChoice, values.nScale);
    Preset<CWizChoicePage, int>(pages.pKeys, &CWizChoicePage::m_nChoice, values.nShortcutKeys);
    Preset<CCfgWizRedial, int>(pages.pRedial, &CCfgWizRedial::m_nAttempts, values.nRedialAttempts);
    Preset<CCfgWizRedial, int>(pages.pRedial, &CCfgWizRedial::m_nDelay, values.nRedialDelay);
    Preset<CCfgWizNetSearch, int>(pages.pSearch, &CCfgWizNetSearch::m_nSearchTime, values.nSearchTime);
    Preset<CWizChoicePage, int>(pages.pPerf, &CWizChoicePage::m_nChoice, values.nPerfQuery);
    Preset<CWizListPage, int>(pages.pBitmapCache, &CWizListPage::m_nIndex, values.nBitmapCache);
    Preset<CWizListPage, int>(pages.pFontCache, &CWizListPage::m_nIndex, values.nFontCache);
    Preset<CWizListPage, int>(pages.pTextQuality, &CWizListPage::m_nIndex, values.nTextQuality);
    Preset<CWizListPage, int>(pages.pCompression, &CWizListPage::m_nIndex, values.nDataCompression);
    Preset<CWizChoicePage, int>(pages.pFinish, &CWizChoicePage::m_nChoice, values.nFinish);

    sheet.SetWizardMode();
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Cancelling or closing the sheet, or a failure to open it, ends here before anything is read
    // back.
    if (sheet.DoModal() != ID_WIZFINISH)
        return FALSE;

    // The windows are gone by now, but the page objects still hold their members. Pages that were
    // skipped give back their presets, so with nPerfQuery 1 the cache, quality and compression
    // values stay as they were.
    ReadBack<CCfgWizComputerName, CString>(pages.pName, &CCfgWizComputerName::m_strName, values.strComputerName);
    ReadBack<CWizChoicePage, int>(pages.pFullScreen, &CWizChoicePage::m_nChoice, values.nFullScreen);
    ReadBack<CWizChoicePage, int>(pages.pScale, &CWizChoicePage::m_nChoice, values.nScale);
    ReadBack<CWizChoicePage, int>(pages.pKeys, &CWizChoicePage::m_nChoice, values.nShortcutKeys);
    ReadBack<CCfgWizRedial, int>(pages.pRedial, &CCfgWizRedial::m_nAttempts, values.nRedialAttempts);
    ReadBack<CCfgWizRedial, int>(pages.pRedial, &CCfgWizRedial::m_nDelay, values.nRedialDelay);
    ReadBack<CCfgWizNetSearch, int>(pages.pSearch, &CCfgWizNetSearch::m_nSearchTime, values.nSearchTime);
    ReadBack<CWizChoicePage, int>(pages.pPerf, &CWizChoicePage::m_nChoice, values.nPerfQuery);
    ReadBack<CWizListPage, int>(pages.pBitmapCache, &CWizListPage::m_nIndex, values.nBitmapCache);
    ReadBack<CWizListPage, int>(pages.pFontCache, &CWizListPage::m_nIndex, values.nFontCache);
    ReadBack<CWizListPage, int>(pages.pTextQuality, &CWizListPage::m_nIndex, values.nTextQuality);
    ReadBack<CWizListPage, int>(pages.pCompression, &CWizListPage::m_nIndex, values.nDataCompression);
    ReadBack<CWizChoicePage, int>(pages.pFinish, &CWizChoicePage::m_nChoice, values.nFinish);
    return TRUE;
}

int RunConfigWizard(CWnd* pMainWnd, CCallManagerSettings& settings, CProfileStore& profile,
                    BOOL bRunAddressWizard, const std::function<int()>& newEntry)
{
    ConfigWizardValues values = PresetConfigWizard(settings, bRunAddressWizard);
    if (!RunConfigWizardSheet(pMainWnd, values))
        return 0;
    StoreConfigWizard(values, settings);
    // Saved before the next wizard starts, so the answers are kept however that one ends.
    settings.SaveSettings(profile);
    // An empty function must not be called, as std::function would throw; then 0 is returned even
    // if the last page asked for the Address Entry Wizard.
    if (values.nFinish == 0 && newEntry)
        return newEntry();
    return 0;
}
