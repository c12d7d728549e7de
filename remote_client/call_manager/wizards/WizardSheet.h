// The Call Manager's wizards: a wizard-mode sheet without a help button
// that keeps the pages visited for Back, relabels Next, Cancel and Finish
// from the string table, and can show Finish beside Next by sliding Next
// and Back one button to the left.
#pragma once

#include "PropertySheet.h"
#include "WizardNavigation.h"

class CWizardSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CWizardSheet)
public:
    CWizardSheet();
    explicit CWizardSheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CWizardSheet(LPCTSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CWizardSheet() override;

    // Read when a page is activated: every page then offers Finish too.
    void SetFinishAllowed(BOOL bAllowed) { m_bFinishAllowed = bAllowed; }
    BOOL IsFinishAllowed() const { return m_bFinishAllowed; }

    INT_PTR PushPage(UINT nPageId);
    // The last id, removed; 0 when the history is empty.
    UINT PopPage();
    // A page was shown (see RecordPageVisit) and the page shown before it.
    void RecordVisit(UINT nPageId) { RecordPageVisit(m_history, nPageId); }
    UINT PreviousPage() const { return PageBeforeCurrent(m_history); }
    const CUIntArray& GetHistory() const { return m_history; }

    // Places and enables Back, Next and Finish after the buttons were set.
    void SetFinishButton(BOOL bFinishShown, DWORD dwButtons);

    BOOL OnInitDialog() override;

protected:
    BOOL m_bFinishAllowed;
    BOOL m_bSlid;
    int m_nButtonWidth;
    int m_nButtonGap;
    CUIntArray m_history;

private:
    void Construct();
    void MeasureButtons();
    void MoveBackAndNext(int dx);
    CRect ButtonRect(int nID);
    DECLARE_MESSAGE_MAP()
};

// Sets a button's label from the string table when the string loads
// non-empty; a missing button is passed over.
void LabelSheetButton(CWnd* pSheet, int nID, UINT nIDString);
