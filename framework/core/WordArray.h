// An array of WORDs, stored as a Count and the values (2 bytes each, little-endian).
#pragma once

#include "Array.h"

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() = default;
    ~CWordArray() override;
};
