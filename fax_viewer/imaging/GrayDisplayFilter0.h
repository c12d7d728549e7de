// The four-grey display filter that shows the page unrotated.
#pragma once

#include "GrayDisplayFilter.h"

class CGrayDisplayFilter0 : public CGrayDisplayFilter
{
    DECLARE_DYNCREATE(CGrayDisplayFilter0)
protected:
    int GetRotation() const override { return 0; }
};
