/*
 * Puts a property sheet into wizard mode and lets Finish stand beside Next. Each page activation
 * records the visit, sets the standard buttons and then calls SetFinishButton, which slides Next
 * and Back one step left or brings them home. m_bSlid remembers where they stand, so repeated
 * activations do not move them further.
 */
#include "WizardSheet.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNAMIC(CWizardSheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CWizardSheet, CPropertySheet)
END_MESSAGE_MAP()

void LabelSheetButton(CWnd* pSheet, int nID, UINT nIDString)
{
    HWND hButton = ::GetDlgItem(pSheet->GetSafeHwnd(), nID);
    CString strLabel;
    if (hButton != NULL && AfxLoadString(nIDString, strLabel) && !strLabel.IsEmpty())
        ::SetWindowText(hButton, strLabel);
}

CWizardSheet::CWizardSheet()
{
    Construct();
}

CWizardSheet::CWizardSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    Construct();
}

CWizardSheet::CWizardSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    Construct();
}

// Shared by the three constructors. The wizard flag has to be in m_psh before the sheet's window
// is created from it.
void CWizardSheet::Construct()
{
    m_psh.dwFlags |= PSH_WIZARD;
    m_psh.dwFlags &= ~PSH_HASHELP;
    m_bFinishAllowed = FALSE;
    m_bSlid = FALSE;
    // 0 means not measured yet; MeasureButtons tests for it.
    m_nButtonWidth = 0;
    m_nButtonGap = 0;
}

CWizardSheet::~CWizardSheet()
{
}

// Appends without the trimming that RecordVisit does, and returns the new entry's index.
INT_PTR CWizardSheet::PushPage(UINT nPageId)
{
    return m_history.Add(nPageId);
}

UINT CWizardSheet::PopPage()
{
    INT_PTR n = m_history.GetSize();
    if (n == 0)
        return 0;
    UINT nPageId = m_history[n - 1];
    m_history.SetSize(n - 1);
    return nPageId;
}

// Gives client coordinates, which SetWindowPos needs for a child window. A missing button gives an
// empty rectangle, so its width reads as 0.
CRect CWizardSheet::ButtonRect(int nID)
{
    CRect rect(0, 0, 0, 0);
    HWND hButton = ::GetDlgItem(m_hWnd, nID);
    if (hButton != NULL) {
        ::GetWindowRect(hButton, &rect);
        ScreenToClient(&rect);
    }
    return rect;
}

BOOL CWizardSheet::OnInitDialog()
{
    BOOL bResult = CPropertySheet::OnInitDialog();
    LabelSheetButton(this, ID_WIZNEXT, IDS_WIZ_NEXT);
    LabelSheetButton(this, IDCANCEL, IDS_SHEET_CANCEL);
    LabelSheetButton(this, ID_WIZFINISH, IDS_WIZ_FINISH);
    MeasureButtons();
    return bResult;
}

void CWizardSheet::MeasureButtons()
{
    // Once, with the buttons at home: the first page is activated while
    // the sheet is being made, before OnInitDialog.
    if (m_nButtonWidth != 0)
        return;
    m_nButtonWidth = ButtonRect(ID_WIZNEXT).Width();
    // With Next at 200 and 75 wide and Cancel at 285, the gap is 10 and one slide is 85.
    if (m_nButtonWidth != 0)
        m_nButtonGap = ButtonRect(IDCANCEL).left - ButtonRect(ID_WIZNEXT).left - m_nButtonWidth;
}

void CWizardSheet::MoveBackAndNext(int dx)
{
    static const int kMoved[] = {ID_WIZNEXT, ID_WIZBACK};
    for (int nID : kMoved) {
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        // A missing button must not keep the other from moving.
        if (hButton == NULL)
            continue;
        CRect rect = ButtonRect(nID);
        ::SetWindowPos(hButton, NULL, rect.left + dx, rect.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The bits moved along may be those of a button not yet painted
        // where it stood: paint it anew where it stands.
        ::InvalidateRect(hButton, NULL, TRUE);
    }
}

void CWizardSheet::SetFinishButton(BOOL bFinishShown, DWORD dwButtons)
{
    MeasureButtons();
    int nStep = m_nButtonWidth + m_nButtonGap;
    // The last page has Finish without Next, so it falls through to the code that brings the
    // buttons home.
    if (bFinishShown && (dwButtons & kWizardNext)) {
        // Showing Finish hid Next, which stands where Finish is: bring it
        // back one place to the left.
        HWND hNext = ::GetDlgItem(m_hWnd, ID_WIZNEXT);
        if (hNext != NULL) {
            ::EnableWindow(hNext, TRUE);
            ::ShowWindow(hNext, SW_SHOWNA);
        }
        // Going from one page with both buttons to another must not slide them a second time.
        if (!m_bSlid) {
            MoveBackAndNext(-nStep);
            m_bSlid = TRUE;
        }
        return;
    }
    if (!bFinishShown) {
        HWND hFinish = ::GetDlgItem(m_hWnd, ID_WIZFINISH);
        if (hFinish != NULL)
            ::EnableWindow(hFinish, FALSE);
    }
    if (m_bSlid) {
        // The same step in the other direction restores the home position, because the measured
        // width and gap are kept.
        MoveBackAndNext(nStep);
        m_bSlid = FALSE;
    }
}
