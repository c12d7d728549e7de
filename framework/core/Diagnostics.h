// Checks of the programmer's assumptions. A failed ASSERT is a bug, not bad
// input: it prints where and stops the program (no dialog, so that no test
// can ever wait on one). Bad input is reported with exceptions instead.
#pragma once

#include "WinTypes.h"

[[noreturn]] void AfxAssertFailedLine(LPCSTR fileName, int line);

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#endif
#define ASSERT_VALID(pOb) ((void)0)
#define ASSERT_KINDOF(class_name, pOb) ASSERT((pOb)->IsKindOf(RUNTIME_CLASS(class_name)))
#define TRACE(...) ((void)0)
#define TRACE0(s) ((void)0)
#define TRACE1(s, a) ((void)0)
#define TRACE2(s, a, b) ((void)0)
#define TRACE3(s, a, b, c) ((void)0)

// An index outside a collection: a bug. Debug builds stop as for ASSERT;
// release builds throw CNotSupportedException rather than touch memory
// outside the collection.
[[noreturn]] void AfxIndexOutOfRange(LPCSTR fileName, int line);
#define AFX_CHECK_INDEX(ok) ((ok) ? (void)0 : AfxIndexOutOfRange(__FILE__, __LINE__))
