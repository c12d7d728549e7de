// An array of UINTs (not storable: the size of UINT is the platform's).
#pragma once

#include "Array.h"

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() = default;
    ~CUIntArray() override;
};
