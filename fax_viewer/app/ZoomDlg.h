// Zoom: any percentage from 1 to 200, typed with the locale's decimal
// separator. The conversions between a zoom and its text live here for the
// view's zoom pane too.
#pragma once

#include "FrameworkWin.h"
#include "ZoomRatio.h"

class CZoomDlg : public CDialog
{
public:
    explicit CZoomDlg(CWnd* pParent = nullptr);
    ~CZoomDlg() override = default;

    void DoDataExchange(CDataExchange* pDX) override;

    // With WIN.INI's decimal separator (read at each call) and the
    // program's percent sign.
    static CString FormatZoom(const CZoomRatio& zoom);
    static BOOL ParseZoom(LPCTSTR lpszText, CZoomRatio& zoom);

    CString m_strZoom;

private:
    static CString DecimalSeparator();
    static CString PercentSign();
};
