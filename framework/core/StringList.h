// A list of strings, stored as a Count and one String per element.
#pragma once

#include "List.h"

class CStringList : public CList<CString, LPCTSTR> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(INT_PTR nBlockSize = 10) : CList<CString, LPCTSTR>(nBlockSize) {}
    ~CStringList() override;
};
