#pragma once

#include "FaxFormat.h"

// T.4 two-dimensional coding (.fax data chunk 2, format mask bit 2).
class CFax2DFormat : public CFaxFormat
{
    DECLARE_DYNCREATE(CFax2DFormat)
};
