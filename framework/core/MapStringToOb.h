// A map from strings (case-sensitive) to object pointers; it does not own the objects.
#pragma once

#include "Map.h"

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMap<CString, LPCTSTR, CObject*, CObject*>(nBlockSize) {}
    ~CMapStringToOb() override;
};
