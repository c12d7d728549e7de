/*
 * Implements the exception for a cancelled operation, with one fixed message and no help context.
 */
#include "UserException.h"

IMPLEMENT_DYNAMIC(CUserException, CException)

CUserException::CUserException() = default;

CUserException::CUserException(BOOL bAutoDelete) : CException(bAutoDelete)
{
}

CUserException::~CUserException() = default;

BOOL CUserException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("The operation was cancelled.", lpszError, nMaxError);
}

void AfxThrowUserException()
{
    // Thrown by pointer, so the handler that ends it must call Delete.
    throw new CUserException;
}
