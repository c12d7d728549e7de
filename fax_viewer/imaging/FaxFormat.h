#pragma once

#include "Format.h"

// Base of the fax codings; also a neutral default descriptor.
class CFaxFormat : public CFormat
{
    DECLARE_DYNCREATE(CFaxFormat)
};
