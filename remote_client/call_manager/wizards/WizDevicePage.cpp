/*
 * Fills a drop-down list with the devices of one type and keeps the chosen name alongside its
 * index. The name is what carries over: it picks the row when the page opens, and follows each
 * selection the user makes.
 */
#include "WizDevicePage.h"

#include "ClientUtilities.h"

IMPLEMENT_DYNAMIC(CWizDevicePage, CEntryWizardPage)

namespace {

struct DeviceFilter {
    HWND hList;
    DWORD dwType;
};

void AddDeviceOfType(DWORD dwDeviceType, LPCTSTR lpszName, DWORD_PTR dwContext)
{
    // The context value carries the address of the filter on OnInitDialog's stack.
    DeviceFilter* pFilter = (DeviceFilter*)dwContext;
    if (dwDeviceType == pFilter->dwType)
        ::SendMessage(pFilter->hList, CB_ADDSTRING, 0, (LPARAM)lpszName);
}

CString ItemText(HWND hList, int nItem)
{
    CString text;
    // The length leaves out the terminating null, hence the + 1 below; an invalid row gives -1 and
    // an empty text.
    LRESULT cch = ::SendMessage(hList, CB_GETLBTEXTLEN, nItem, 0);
    if (cch >= 0) {
        ::SendMessage(hList, CB_GETLBTEXT, nItem, (LPARAM)text.GetBuffer((int)cch + 1));
        text.ReleaseBuffer();
    }
    return text;
}

} // namespace

CWizDevicePage::CWizDevicePage(UINT nIDTemplate, int nIDList, BYTE deviceType)
    : CEntryWizardPage(nIDTemplate), m_nIndex(-1), m_nIDList(nIDList), m_deviceType(deviceType)
{
}

void CWizDevicePage::DoDataExchange(CDataExchange* pDX)
{
    CEntryWizardPage::DoDataExchange(pDX);
    DDX_CBIndex(pDX, m_nIDList, m_nIndex);
}

BOOL CWizDevicePage::OnInitDialog()
{
    HWND hList = ::GetDlgItem(m_hWnd, m_nIDList);
    DeviceFilter filter = {hList, m_deviceType};
    EnumCommDevices(AddDeviceOfType, (DWORD_PTR)&filter);
    int nCount = (int)::SendMessage(hList, CB_GETCOUNT, 0, 0);
    m_nIndex = nCount > 0 ? 0 : -1;
    // An empty name skips the search and keeps row 0.
    for (int i = 0; i < nCount && !m_strName.IsEmpty(); ++i) {
        if (ItemText(hList, i).CompareNoCase(m_strName) == 0) {
            m_nIndex = i;
            break;
        }
    }
    // A held name that is not in the list is replaced by the first device's, or emptied when there
    // are no devices.
    m_strName = m_nIndex >= 0 ? ItemText(hList, m_nIndex) : CString();
    // Comes last because the base puts m_nIndex into the list, which needs its items by then.
    return CEntryWizardPage::OnInitDialog();
}

BOOL CWizDevicePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == m_nIDList && HIWORD(wParam) == CBN_SELCHANGE) {
        HWND hList = (HWND)lParam;
        int nItem = (int)::SendMessage(hList, CB_GETCURSEL, 0, 0);
        if (nItem >= 0)
            m_strName = ItemText(hList, nItem);
        return TRUE;
    }
    return CEntryWizardPage::OnCommand(wParam, lParam);
}
