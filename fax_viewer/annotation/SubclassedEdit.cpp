/*
 * Gives each edit its own slot for the replaced window procedure.
 */
#include "SubclassedEdit.h"

CSubclassedEdit::CSubclassedEdit() : m_pfnSuper(NULL) {}

CSubclassedEdit::~CSubclassedEdit() = default;

WNDPROC* CSubclassedEdit::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}
