// An edit control that keeps the window procedure it replaced for itself,
// so that every such edit calls its own previous procedure (in-place text
// editing of annotations, the clean-up dialog's fields).
#pragma once

#include "Controls.h"

class CSubclassedEdit : public CEdit
{
public:
    CSubclassedEdit();
    ~CSubclassedEdit() override;

protected:
    WNDPROC* GetSuperWndProcAddr() override;

    WNDPROC m_pfnSuper;
};
