// The 1-bit display filter that shows the page a quarter turn counter-clockwise.
#pragma once

#include "MonoDisplayFilter.h"

class CMonoDisplayFilter270 : public CMonoDisplayFilter
{
    DECLARE_DYNCREATE(CMonoDisplayFilter270)
protected:
    int GetRotation() const override { return 3; }
};
