// The 1-bit display filter that shows the page unrotated.
#pragma once

#include "MonoDisplayFilter.h"

class CMonoDisplayFilter0 : public CMonoDisplayFilter
{
    DECLARE_DYNCREATE(CMonoDisplayFilter0)
protected:
    int GetRotation() const override { return 0; }
};
