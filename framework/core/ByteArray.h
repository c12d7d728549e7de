// An array of bytes, stored as a Count and the bytes.
#pragma once

#include "Array.h"

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() = default;
    ~CByteArray() override;
};
