/*
 * Ties the zoom conversions, which know nothing of the locale, to the user's decimal separator and
 * the program's percent sign. When the dialog's data is saved, the typed text is parsed and
 * range-checked before the dialog may close.
 */
#include "ZoomDlg.h"

#include "ZoomText.h"
#include "resources/AppResources.h"

CZoomDlg::CZoomDlg(CWnd* pParent) : CDialog(IDD_ZOOM, pParent)
{
}

CString CZoomDlg::DecimalSeparator()
{
    TCHAR separator[8];
    ::GetProfileString(_T("intl"), _T("sDecimal"), _T("."), separator, sizeof separator / sizeof separator[0]);
    return separator;
}

CString CZoomDlg::PercentSign()
{
    CString sign;
    if (!sign.LoadString(IDS_PERCENT_SIGN))
        sign = _T("%");
    return sign;
}

CString CZoomDlg::FormatZoom(const CZoomRatio& zoom)
{
    return FormatZoomText(zoom, DecimalSeparator(), PercentSign());
}

BOOL CZoomDlg::ParseZoom(LPCTSTR lpszText, CZoomRatio& zoom)
{
    return ParseZoomText(lpszText, DecimalSeparator(), PercentSign(), zoom);
}

void CZoomDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ZOOM, m_strZoom);
    if (!pDX->m_bSaveAndValidate)
        return;
    CZoomRatio zoom(1, 1);
    // Unreadable text and a readable zoom outside the range end in the same prompt.
    if (ParseZoom(m_strZoom, zoom) && IsZoomInDialogRange(zoom))
        return;
    CString prompt;
    AfxFormatString2(prompt, AFX_IDP_PARSE_REAL_RANGE, _T("1"), _T("200"));
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL_RANGE);
    // Fail throws, so it comes after the message and nothing may follow it.
    pDX->Fail();
}
