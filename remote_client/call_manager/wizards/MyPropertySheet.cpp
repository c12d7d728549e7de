/*
 * Relabels the standard buttons of a sheet and greys OK on request. DisableOK only sets a flag
 * that OnInitDialog reads once, so calling it on a sheet already shown changes nothing.
 */
#include "MyPropertySheet.h"

#include "WizardSheet.h"
#include "resources/WizardResource.h"

IMPLEMENT_DYNAMIC(CMyPropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CMyPropertySheet, CPropertySheet)
END_MESSAGE_MAP()

CMyPropertySheet::CMyPropertySheet() : m_bDisableOK(FALSE)
{
}

CMyPropertySheet::CMyPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage), m_bDisableOK(FALSE)
{
}

CMyPropertySheet::CMyPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage), m_bDisableOK(FALSE)
{
}

CMyPropertySheet::~CMyPropertySheet()
{
}

BOOL CMyPropertySheet::OnInitDialog()
{
    // The base result is passed on at the end, as it tells Windows whether to set the initial
    // focus.
    BOOL bResult = CPropertySheet::OnInitDialog();
    LabelSheetButton(this, IDOK, IDS_SHEET_OK);
    HWND hOK = ::GetDlgItem(m_hWnd, IDOK);
    // Only the button is greyed; the pages' own controls stay as they are.
    if (m_bDisableOK && hOK != NULL)
        ::EnableWindow(hOK, FALSE);
    LabelSheetButton(this, IDCANCEL, IDS_SHEET_CANCEL);
    LabelSheetButton(this, ID_HELP, IDS_SHEET_HELP);
    LabelSheetButton(this, ID_APPLY_NOW, IDS_SHEET_APPLY);
    return bResult;
}
