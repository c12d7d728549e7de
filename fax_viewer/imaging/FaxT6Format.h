#pragma once

#include "FaxFormat.h"

// T.6 coding (.fax data chunk 6). No codec reads or writes it.
class CFaxT6Format : public CFaxFormat
{
    DECLARE_DYNCREATE(CFaxT6Format)
};
