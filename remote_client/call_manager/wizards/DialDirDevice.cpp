/*
 * Lets the user pick a device and shows just the fields that its type needs. The list view drives
 * the page: a selection, whether by the user or by OnInitDialog, arrives in OnNotify, and
 * OnDeviceChanged then records the name and type and switches the controls. Country, area code and
 * the modem dialog go through the shared CCountryList and its TAPI object.
 */
#include "DialDirDevice.h"

#include "AddrBookEntry.h"
#include "ClientUtilities.h"
#include "EntryPageRules.h"
#include "TapiLines.h"
#include "WizPageBaudRate.h"
#include "WizTcpAddressPage.h"
#include "resources/WizardResource.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CDialDirDevice, CPropertyPage)

namespace {

// Called for each device found; dwContext is the list view's handle.
void AddDevice(DWORD dwDeviceType, LPCTSTR lpszName, DWORD_PTR dwContext)
{
    HWND hList = (HWND)dwContext;
    LVITEM item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    // Using the current count as the index appends, which keeps the order of the enumeration.
    item.iItem = (int)::SendMessage(hList, LVM_GETITEMCOUNT, 0, 0);
    item.pszText = (LPTSTR)lpszName;
    item.iImage = 0;
    // The type travels with the item, and OnDeviceChanged reads it back from there.
    item.lParam = (LPARAM)dwDeviceType;
    ::SendMessage(hList, LVM_INSERTITEM, 0, (LPARAM)&item);
}

CString DeviceText(HWND hList, int nItem)
{
    // Holds 259 characters and the terminator; a longer name is cut.
    char text[260] = "";
    LVITEM item = {};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessage(hList, LVM_GETITEMTEXT, nItem, (LPARAM)&item);
    return text;
}

void SetDeviceImage(HWND hList, int nItem, int nImage)
{
    LVITEM item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = nItem;
    item.iImage = nImage;
    ::SendMessage(hList, LVM_SETITEM, 0, (LPARAM)&item);
}

} // namespace

// Goes through `all` only, so an id that is in `shown` but not in `all` is left as it is. Ids
// without a control on the page are skipped.
void ShowControlSet(HWND hPage, const std::set<int>& all, const std::set<int>& shown)
{
    for (int nID : all) {
        HWND hControl = ::GetDlgItem(hPage, nID);
        // SW_SHOWNA shows the control without activating it.
        if (hControl != NULL)
            ::ShowWindow(hControl, shown.count(nID) ? SW_SHOWNA : SW_HIDE);
    }
}

CDialDirDevice::CDialDirDevice()
    : CPropertyPage(IDD_DIAL_DIR_DEVICE), m_deviceType(0), m_pModemConfig(nullptr), m_nModemConfigSize(0),
      m_dwBaudRate(0), m_dwCountryId(0), m_nIgnoreCarrier(0), m_nTcpPort(kDefaultTcpPort)
{
    m_hImages = ImageList_LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_DEVICE_IMAGES), 16, 0,
                                    RGB(0, 0, 255), IMAGE_BITMAP, 0);
    // Gives the images the window's background colour, so they blend into the list.
    if (m_hImages != NULL)
        ImageList_SetBkColor(m_hImages, ::GetSysColor(COLOR_WINDOW));
}

CDialDirDevice::~CDialDirDevice()
{
    if (m_hImages != NULL)
        ImageList_Destroy(m_hImages);
}

void CDialDirDevice::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_COUNTRY, m_strCountry);
    DDX_Text(pDX, IDC_AREA_CODE, m_strAreaCode);
    DDV_MaxChars(pDX, m_strAreaCode, 7);
    DDX_Text(pDX, IDC_PHONE, m_strPhone);
    DDX_Text(pDX, IDC_NAME_EDIT, m_strNetworkAddress);
    DDV_MaxChars(pDX, m_strNetworkAddress, 127);
    DDX_Check(pDX, IDC_IGNORE_CD, m_nIgnoreCarrier);
    // Only when saving: the rate list is filled by OnInitDialog, not by this exchange. The current
    // rate is passed along with the list.
    if (pDX->m_bSaveAndValidate)
        m_dwBaudRate = SelectedDataRate(::GetDlgItem(m_hWnd, IDC_BAUD_RATE), m_dwBaudRate);
}

BOOL CDialDirDevice::OnInitDialog()
{
    // This already runs a first exchange, before the lists are filled; the UpdateData at the end
    // repeats it with the final values.
    CPropertyPage::OnInitDialog();
    FillDataRateList(::GetDlgItem(m_hWnd, IDC_BAUD_RATE), m_dwBaudRate);

    HWND hList = ::GetDlgItem(m_hWnd, IDC_DEVICE_LIST);
    ::SendMessage(hList, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)m_hImages);
    ::SetWindowLong(hList, GWL_STYLE, ::GetWindowLong(hList, GWL_STYLE) | LVS_SHOWSELALWAYS);
    RECT client;
    ::GetClientRect(hList, &client);
    LVCOLUMN column = {};
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    // Leaves room for a vertical scroll bar, so that one appearing does not force a horizontal
    // one: a client width of 300 and a bar of 17 give a column of 283.
    column.cx = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    column.pszText = (LPTSTR) "";
    ::SendMessage(hList, LVM_INSERTCOLUMN, 0, (LPARAM)&column);
    EnumCommDevices(AddDevice, (DWORD_PTR)hList);

    m_countries.Fill(::GetDlgItem(m_hWnd, IDC_COUNTRY), m_dwCountryId, m_strAreaCode, 31, m_strCountry);
    // Fill was allowed 31 characters and does not shorten the entry's own code, so both cases are
    // cut here to the 7 that DoDataExchange accepts.
    if (m_strAreaCode.GetLength() > 7)
        m_strAreaCode = m_strAreaCode.Left(7);

    int nCount = (int)::SendMessage(hList, LVM_GETITEMCOUNT, 0, 0);
    // The first device is the fallback when the entry's device is not on this computer; -1 means
    // the list is empty.
    int nChosen = nCount > 0 ? 0 : -1;
    for (int i = 0; i < nCount; ++i) {
        if (DeviceText(hList, i).CompareNoCase(m_strDeviceName) == 0) {
            nChosen = i;
            break;
        }
    }
    // Selecting the item sends LVN_ITEMCHANGED, and OnDeviceChanged then sets the name, type and
    // controls. With the fallback, the entry's device name is therefore replaced by that of the
    // first device.
    if (nChosen >= 0) {
        LVITEM state = {};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessage(hList, LVM_SETITEMSTATE, nChosen, (LPARAM)&state);
        ::SendMessage(hList, LVM_ENSUREVISIBLE, nChosen, FALSE);
    } else {
        // With no item to select there is no notification, so the controls are set from the type
        // the page already holds.
        ShowControlsOfType();
    }
    // Needed to show the country and area code that Fill may have proposed.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialDirDevice::OnSetActive()
{
    return CPropertyPage::OnSetActive();
}

void CDialDirDevice::ShowControlsOfType()
{
    ShowControlSet(m_hWnd, ConnectionTypeControls(), ConnectionControlsShown(m_deviceType));
}

void CDialDirDevice::OnDeviceChanged(int nItem, BOOL bSelected)
{
    HWND hList = ::GetDlgItem(m_hWnd, IDC_DEVICE_LIST);
    // Both the item losing the selection and the one gaining it come through here: image 1 marks
    // the chosen device, 0 the others.
    SetDeviceImage(hList, nItem, bSelected ? 1 : 0);
    if (!bSelected)
        return;
    LVITEM item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    ::SendMessage(hList, LVM_GETITEM, 0, (LPARAM)&item);
    // Name and type are taken from the same item, so they always belong together.
    m_strDeviceName = DeviceText(hList, nItem);
    m_deviceType = (BYTE)item.lParam;
    ShowControlsOfType();
}

BOOL CDialDirDevice::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHeader = (NMHDR*)lParam;
    if (pHeader->idFrom == IDC_DEVICE_LIST && pHeader->code == LVN_ITEMCHANGED) {
        NMLISTVIEW* pChange = (NMLISTVIEW*)lParam;
        BOOL bWas = (pChange->uOldState & LVIS_SELECTED) != 0, bIs = (pChange->uNewState & LVIS_SELECTED) != 0;
        // Reacts only when the selected state really flips. A move of the focus alone, or the
        // image change made by OnDeviceChanged itself, also sends this notification and must not
        // start the handling again.
        if ((pChange->uChanged & LVIF_STATE) && bWas != bIs)
            OnDeviceChanged(pChange->iItem, bIs);
        *pResult = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CDialDirDevice::OnCommand(WPARAM wParam, LPARAM lParam)
{
    WORD nID = LOWORD(wParam), nCode = HIWORD(wParam);
    if (nID == IDC_COUNTRY && nCode == CBN_SELCHANGE) {
        // For a combo box notification, lParam is the control's handle.
        CCountryList::TakeSelection((HWND)lParam, m_dwCountryId);
        return TRUE;
    }
    if (nID == IDC_ADVANCED && nCode == BN_CLICKED) {
        EditTcpPort(m_nTcpPort);
        return TRUE;
    }
    if (nID == IDC_DEVICE_PROPERTIES && nCode == BN_CLICKED) {
        CTapiLines* pTapi = m_countries.Tapi();
        // The dialog needs a modem, a working TAPI and a configuration block to edit; if one is
        // lacking, the click is taken but nothing opens.
        if (m_deviceType == kDeviceModem && pTapi != nullptr && m_pModemConfig != nullptr)
            pTapi->ConfigDialog(m_strDeviceName, m_hWnd, m_pModemConfig, m_nModemConfigSize);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}
