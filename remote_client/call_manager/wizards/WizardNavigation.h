// The rules of a wizard that do not need a window: which buttons a page
// shows at its place in the sheet, and the history of visited pages that
// Back retraces. The history holds the pages on the way from the first page
// to the current one; Back looks at it without changing it, and the page
// that is then shown trims it, so a page that refuses to be left loses
// nothing.
#pragma once

#include "UIntArray.h"
#include "WinTypes.h"

// The sheet's button flags.
enum : DWORD {
    kWizardBack = 0x1,
    kWizardNext = 0x2,
    kWizardFinish = 0x4,
};

struct WizardButtons {
    DWORD dwFlags;
    BOOL bFinishShown;
};

// Only page: Finish. First: Next (+Finish). Last: Back, Finish. Any other:
// Back, Next (+Finish). Finish is added while it is allowed.
WizardButtons ChooseWizardButtons(int nIndex, int nCount, BOOL bFinishAllowed);

// A page was shown: the history ends with it. Coming back to a page
// already on the way drops the pages after it; a new page is appended.
void RecordPageVisit(CUIntArray& history, UINT nPageId);
// The page shown before the current one, or 0 when there is none.
UINT PageBeforeCurrent(const CUIntArray& history);
