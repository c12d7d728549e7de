// A list of strings, stored as a Count and one String per element.
#pragma once

#include "List.h"

class CStringList : public CList<CString, LPCTSTR> {
    DECLARE_SERIAL(CStringList)
public:
    CStringList() = default;
    ~CStringList() override;
};
