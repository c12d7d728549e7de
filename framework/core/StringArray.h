// An array of strings, stored as a Count and one String per element.
#pragma once

#include "Array.h"

class CStringArray : public CArray<CString, LPCTSTR> {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    ~CStringArray() override;
};
