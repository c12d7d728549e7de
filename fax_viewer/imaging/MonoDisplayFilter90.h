// The 1-bit display filter that shows the page a quarter turn clockwise.
#pragma once

#include "MonoDisplayFilter.h"

class CMonoDisplayFilter90 : public CMonoDisplayFilter
{
    DECLARE_DYNCREATE(CMonoDisplayFilter90)
protected:
    int GetRotation() const override { return 1; }
};
