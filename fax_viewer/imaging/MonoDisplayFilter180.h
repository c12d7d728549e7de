// The 1-bit display filter that shows the page a half turn.
#pragma once

#include "MonoDisplayFilter.h"

class CMonoDisplayFilter180 : public CMonoDisplayFilter
{
    DECLARE_DYNCREATE(CMonoDisplayFilter180)
protected:
    int GetRotation() const override { return 2; }
};
