/*
 * Supplies the message for a memory shortage and throws the exception as a pointer.
 */
#include "MemoryException.h"

IMPLEMENT_DYNAMIC(CMemoryException, CException)

CMemoryException::CMemoryException() = default;

CMemoryException::CMemoryException(BOOL bAutoDelete) : CException(bAutoDelete)
{
}

CMemoryException::~CMemoryException() = default;

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("Out of memory.", lpszError, nMaxError);
}

void AfxThrowMemoryException()
{
    // Built at the first call and reused by later ones; FALSE because static storage must not be
    // deleted.
    static CMemoryException s_memoryException(FALSE);
    throw &s_memoryException;
}
