/*
 * Carries an OLE status code in an exception, shows it as text and maps other exceptions to such
 * codes.
 */
#include "OleException.h"

#include "MemoryException.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(COleException, CException)

COleException::COleException(SCODE sc) : m_sc(sc)
{
}

COleException::~COleException() = default;

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    char text[64];
    // The cast through DWORD keeps a negative code at eight hex digits, as in 0x8007000E, even
    // where long is wider.
    std::snprintf(text, sizeof text, "OLE error 0x%08lX.", (unsigned long)(DWORD)m_sc);
    return CopyErrorMessage(text, lpszError, nMaxError);
}

SCODE COleException::Process(const CException* pAnyException)
{
    // The kind test must precede the cast; it also accepts derived classes.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return (SCODE)0x8007000EL;  // E_OUTOFMEMORY
    return (SCODE)0x8000FFFFL;      // E_UNEXPECTED
}

void AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
