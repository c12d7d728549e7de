// The upgrade utility's main dialog: the files to convert, the destination
// folder, the pickers for both, Convert and the status box that collects
// the conversion manager's progress lines. In automatic mode it starts the
// automatic upgrade as soon as it is shown.
#pragma once

#include "Controls.h"
#include "Dialog.h"

class CConvertDlg : public CDialog {
public:
    explicit CConvertDlg(CWnd* pParent = NULL);

    BOOL m_bAutomatic;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    void OnBrowseFiles();
    void OnBrowseFolder();
    void OnConvert();
    void OnAbout();
    void OnHelpButton();
    void OnChangeFileList();
    void OnKillFocusField();
    void OnAutomaticUpgrade();

    DECLARE_MESSAGE_MAP()

private:
    void UpdateConvertButton();
    void RepaintStatus();

    CEdit m_status;
    CString m_strFileList;
    CString m_strDestination;
    CString m_strFileFolder;    // where the file picker opens
    CString m_strDirFolder;     // where the folder picker opens
    HICON m_hIcon;
};
