// A list of object pointers. It does not own the objects. Stored as a Count and
// one object record per element.
#pragma once

#include "List.h"

class CObList : public CList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : CList<CObject*, CObject*>(nBlockSize) {}
    ~CObList() override;
};
