// A map from WORDs to object pointers; it does not own the objects.
#pragma once

#include "Map.h"

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMap<WORD, WORD, CObject*, CObject*>(nBlockSize) {}
    ~CMapWordToOb() override;
};
