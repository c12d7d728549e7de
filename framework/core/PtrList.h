// A list of untyped pointers (not storable).
#pragma once

#include "List.h"

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    CPtrList() = default;
    ~CPtrList() override;
};
