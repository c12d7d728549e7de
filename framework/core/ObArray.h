// An array of object pointers. It does not own the objects: whoever fills it
// deletes them. Stored as a Count and one object record per element.
#pragma once

#include "Array.h"

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    ~CObArray() override;
};
