// A map from strings to strings (case-sensitive keys).
#pragma once

#include "Map.h"

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
    DECLARE_SERIAL(CMapStringToString)
public:
    CMapStringToString() = default;
    ~CMapStringToString() override;
};
