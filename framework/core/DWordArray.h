// An array of DWORDs, stored as a Count and the values (4 bytes each, little-endian).
#pragma once

#include "Array.h"

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() = default;
    ~CDWordArray() override;
};
