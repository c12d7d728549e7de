// The four-grey display filter that shows the page a quarter turn counter-clockwise.
#pragma once

#include "GrayDisplayFilter.h"

class CGrayDisplayFilter270 : public CGrayDisplayFilter
{
    DECLARE_DYNCREATE(CGrayDisplayFilter270)
protected:
    int GetRotation() const override { return 3; }
};
