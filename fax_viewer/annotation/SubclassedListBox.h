// A list box subclassed by the program: the window procedure it replaces is
// kept per object, so controls of different origins can share the class.
#pragma once

#include "FrameworkWin.h"

class CSubclassedListBox : public CListBox
{
public:
    CSubclassedListBox() = default;
    ~CSubclassedListBox() override = default;

protected:
    WNDPROC* GetSuperWndProcAddr() override { return &m_pfnSuperProc; }

private:
    WNDPROC m_pfnSuperProc = nullptr;
};
