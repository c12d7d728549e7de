/*
 * Lets the user jump over the performance pages to the last one.
 */
#include "CfgWizPerfQuery.h"

#include "resources/WizardResource.h"

IMPLEMENT_DYNCREATE(CCfgWizPerfQuery, CWizChoicePage)

CCfgWizPerfQuery::CCfgWizPerfQuery() : CWizChoicePage(IDD_CFG_PERF_QUERY, IDC_PERF_YES)
{
}

LRESULT CCfgWizPerfQuery::OnWizardNext()
{
    ReadChoice();
    // 0 moves on by one page, a template id jumps there.
    return m_nChoice == 1 ? IDD_CFG_FINISH : 0;
}
