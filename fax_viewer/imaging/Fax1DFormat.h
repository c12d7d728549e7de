#pragma once

#include "FaxFormat.h"

// T.4 one-dimensional coding (.fax data chunk 1, format mask bit 1).
class CFax1DFormat : public CFaxFormat
{
    DECLARE_DYNCREATE(CFax1DFormat)
};
