// The four-grey display filter that shows the page a half turn.
#pragma once

#include "GrayDisplayFilter.h"

class CGrayDisplayFilter180 : public CGrayDisplayFilter
{
    DECLARE_DYNCREATE(CGrayDisplayFilter180)
protected:
    int GetRotation() const override { return 2; }
};
