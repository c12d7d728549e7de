#include "DirDialog.h"

#include "MarrowbyRes.h"

CDirDialog::CDirDialog(LPCTSTR lpszInitialFolder, CWnd* pParentWnd)
    : CFileDialog(FALSE, NULL, _T("FileName"), OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE,
                  NULL, pParentWnd),
      m_strInitialFolder(lpszInitialFolder)
{
    m_ofn.Flags &= ~OFN_EXPLORER;   // the template is of the old kind
    m_ofn.lpTemplateName = _T("MYFILEOPENORD");
    // The system puts its own "Save As" over the template's caption otherwise.
    m_ofn.lpstrTitle = _T("Select");
    m_ofn.lpstrInitialDir = m_strInitialFolder.IsEmpty() ? NULL : (LPCTSTR)m_strInitialFolder;
}

void CDirDialog::DoDataExchange(CDataExchange* pDX)
{
    // OK reads the name field before the system takes its result.
    if (pDX->m_bSaveAndValidate)
        DDX_Text(pDX, IDC_DIR_NAME, m_strName);
}
