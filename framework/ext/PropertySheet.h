// Property sheets, tabbed or as wizards, and their pages. Pages come from
// dialog resources (a wizard can only jump to a page by its dialog id when
// the page was made from its resource). The sheet runs its own modal loop,
// so pages see their messages in PreTranslateMessage first.
#pragma once

#include "FrameworkWin.h"

#include <prsht.h>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    PROPSHEETPAGE m_psp;

    void CancelToClose();
    void SetModified(BOOL bChanged = TRUE);
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    // Notifications of the sheet. OnSetActive FALSE keeps the page from
    // showing; OnKillActive FALSE keeps it from being left (its default
    // reads and checks the controls). The wizard ones return 0 for the next
    // or previous page, -1 to stay, or the dialog id of the page to show.
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CPropertySheet* GetSheet() const;

protected:
    CString m_strCaption;
    BOOL m_bFirstSetActive;

private:
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption);
};

// The dialog procedure of every page: attaches the page's window to its
// object and starts OnInitDialog.
INT_PTR CALLBACK AfxPropPageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Command ids of the sheet's buttons.
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
#endif

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    PROPSHEETHEADER m_psh;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    void SetWizardMode();
    // Sent, not posted: a posted state change would be handled after the
    // caller has placed the buttons, and undo that.
    void SetWizardButtons(DWORD dwFlags);
    void SetFinishText(LPCTSTR lpszText);
    void PressButton(int nButton);
    BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }

    // IDOK, IDCANCEL, or ID_WIZFINISH for a wizard ended with Finish.
    virtual INT_PTR DoModal();
    BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    void EndDialog(int nEndID);

    // After the sheet has made its buttons and its first page.
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CPtrArray m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    BOOL m_bModeless;
    // The pages as the system gets them, rebuilt for each run.
    PROPSHEETPAGE* m_pPageArray;

    void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
    void BuildPageArray();
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()
};
