/*
 * Works out a page's buttons from its position, and the Back target from the list of visited
 * pages.
 */
#include "WizardNavigation.h"

WizardButtons ChooseWizardButtons(int nIndex, int nCount, BOOL bFinishAllowed)
{
    DWORD finish = bFinishAllowed ? (DWORD)kWizardFinish : 0;
    // Tested first, because a lone page is also at index 0 and would otherwise get Next.
    if (nCount <= 1)
        return {kWizardFinish, TRUE};
    if (nIndex <= 0)
        return {kWizardNext | finish, bFinishAllowed};
    if (nIndex >= nCount - 1)
        return {kWizardBack | kWizardFinish, TRUE};
    return {kWizardBack | kWizardNext | finish, bFinishAllowed};
}

void RecordPageVisit(CUIntArray& history, UINT nPageId)
{
    for (INT_PTR i = history.GetSize() - 1; i >= 0; --i) {
        if (history[i] == nPageId) {
            // With 831, 811, 816 recorded, a return to 811 leaves 831, 811.
            history.SetSize(i + 1);
            return;
        }
    }
    history.Add(nPageId);
}

UINT PageBeforeCurrent(const CUIntArray& history)
{
    INT_PTR n = history.GetSize();
    return n >= 2 ? history[n - 2] : 0;
}
