/*
 * Supplies the exception for a missing resource: the throw helper allocates it on the heap, and
 * its message is one fixed sentence with help context 0.
 */
#include "ResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

CResourceException::CResourceException() = default;

CResourceException::CResourceException(BOOL bAutoDelete) : CException(bAutoDelete)
{
}

CResourceException::~CResourceException() = default;

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("A required resource was unavailable.", lpszError, nMaxError);
}

void AfxThrowResourceException()
{
    throw new CResourceException;
}
