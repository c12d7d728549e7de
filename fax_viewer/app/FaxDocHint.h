// The update hint of page changes: 3 a page that copies or replaces another
// was inserted, 4 a page was removed, 5 a page was inserted or appended.
#pragma once

#include "Framework.h"

class CFaxPage;

class CFaxDocHint : public CObject
{
public:
    enum { hintLayout = 0, hintRedraw = 1, hintPageCopied = 3, hintPageRemoved = 4, hintPageInserted = 5 };
    CFaxDocHint(int nTarget, int nSource, CFaxPage* pPage)
        : m_nTarget(nTarget), m_nSource(nSource), m_pPage(pPage) {}
    ~CFaxDocHint() override = default;

    int m_nTarget;
    int m_nSource;
    CFaxPage* m_pPage;
};
