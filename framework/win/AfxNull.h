// Calls like pWnd->GetSafeHwnd() on a null pointer are part of the class
// library's contract. The compiler may assume `this` is never null, so the
// test goes through an empty asm statement it cannot see through.
#pragma once

inline bool AfxIsNullObject(const void* p)
{
    asm("" : "+r"(p));
    return p == nullptr;
}
