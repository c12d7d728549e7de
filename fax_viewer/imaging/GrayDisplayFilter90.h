// The four-grey display filter that shows the page a quarter turn clockwise.
#pragma once

#include "GrayDisplayFilter.h"

class CGrayDisplayFilter90 : public CGrayDisplayFilter
{
    DECLARE_DYNCREATE(CGrayDisplayFilter90)
protected:
    int GetRotation() const override { return 1; }
};
