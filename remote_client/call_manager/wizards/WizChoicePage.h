// A wizard page that asks one question with a group of radio buttons: the
// answer is the index of the chosen button, -1 until the owner presets it.
#pragma once

#include "WizardPage.h"

class CWizChoicePage : public CWizardPage {
    DECLARE_DYNAMIC(CWizChoicePage)
public:
    CWizChoicePage(UINT nIDTemplate, int nIDFirstRadio);

    int m_nChoice;

    // Finish does not take a page through its leave: it reads it here.
    BOOL OnWizardFinish() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the controls; the page then decides where Next goes.
    BOOL ReadChoice() { return UpdateData(TRUE); }

    int m_nIDFirstRadio;
};
