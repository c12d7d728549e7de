// The system's common dialogs: open and save, font, colour and print. Each
// runs through one replaceable place, the common-dialog runner, so that a
// test (or a program driven by another) answers them without a person.
#pragma once

#include "FrameworkWin.h"
#include "CommonDialogRunner.h"

#include <commdlg.h>

// The hook procedure of the library's common dialogs: it attaches the
// dialog (or, for the explorer style, its hooked child) to its object and
// starts OnInitDialog.
UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);

    // The window that owns the dialog while it runs, in place of the
    // framework's modal owner (the last active popup of the parent or main
    // window): e.g. the window of the program that started this one.
    // NULL goes back to the framework's owner.
    void SetModalOwner(HWND hWndOwner) { m_hWndModalOwner = hWndOwner; }

    // The system ends a common dialog itself, once it has read the result
    // from its controls: OK (after the exchange of a derived dialog's own
    // controls) and Cancel are handed to it.
    void OnOK() override;
    void OnCancel() override;

protected:
    // Owner disabling and the window hook around one system call, which
    // run() makes with the owner given.
    template <typename Run>
    INT_PTR RunSystemDialog(HWND& hwndOwner, BOOL bAlternateInit, Run run)
    {
        hwndOwner = BeginModal(bAlternateInit);
        BOOL bResult = run();
        EndModal(hwndOwner);
        return bResult ? IDOK : IDCANCEL;
    }
    HWND BeginModal(BOOL bAlternateInit);
    void EndModal(HWND hWndOwner);
    BOOL m_bOwnerDisabled;
    HWND m_hWndFocus;
    HWND m_hWndModalOwner;

    DECLARE_MESSAGE_MAP()
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // The filter is "Text|pattern|Text|pattern||", '|' standing for the
    // NUL separators of the system's filter. The dialog is explorer-style;
    // for an old-style one (a custom template of the old kind) the caller
    // clears OFN_EXPLORER in m_ofn.Flags before DoModal.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = NULL, LPCTSTR lpszFileName = NULL,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = NULL,
                         CWnd* pParentWnd = NULL);

    OPENFILENAME m_ofn;

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    // Names of a multiple selection, for OFN_ALLOWMULTISELECT.
    POSITION GetStartPosition() const { return (POSITION)m_ofn.lpstrFile; }
    CString GetNextPathName(POSITION& pos) const;

    // Overridables, called while the dialog is up. OnFileNameOK returns
    // TRUE to keep the dialog open.
    virtual BOOL OnFileNameOK();
    virtual void OnTypeChange();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnLBSelChangedNotify(UINT nIDBox, UINT iCurSel, UINT nCode);
    virtual UINT OnShareViolation(LPCTSTR lpszPathName);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL m_bOpenFileDialog;
    CString m_strFilter;
    TCHAR m_szFileTitle[64];
    TCHAR m_szFileName[_MAX_PATH];

protected:
    // The window that holds the dialog's own controls: the parent of the
    // hooked child in the explorer style.
    HWND ControlsWindow() const;
    CString m_strDefExt;

    DECLARE_MESSAGE_MAP()
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = NULL, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* pdcPrinter = NULL, CWnd* pParentWnd = NULL);

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONT lplf);
    CString GetFaceName() const { return m_lf.lfFaceName; }
    // Tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight == FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

protected:
    TCHAR m_szStyleName[64];
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = NULL);

    CHOOSECOLOR m_cc;

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr);
    static COLORREF* GetSavedCustomColors() { return c_CustColors; }

    static COLORREF c_CustColors[16];
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    PRINTDLG m_pd;

    INT_PTR DoModal() override;
    // The default printer without a dialog (PD_RETURNDEFAULT); FALSE when
    // there is none. The device blocks are the caller's, as after DoModal.
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A new DC for the chosen printer, which the caller deletes.
    HDC CreatePrinterDC();
    int GetCopies() const;
    BOOL GetPortrait() const;
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const;
    int GetToPage() const;

    // Set when the dialog was made as the setup dialog of another.
    CPrintDialog* m_pPrintSetupDlg;
};
