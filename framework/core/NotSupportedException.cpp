/*
 * Supplies the message for an unsupported operation and throws the exception as a pointer.
 */
#include "NotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

CNotSupportedException::CNotSupportedException() = default;

CNotSupportedException::CNotSupportedException(BOOL bAutoDelete) : CException(bAutoDelete)
{
}

CNotSupportedException::~CNotSupportedException() = default;

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    return CopyErrorMessage("An unsupported operation was attempted.", lpszError, nMaxError);
}

void AfxThrowNotSupportedException()
{
    // Each throw makes a new heap object, unlike the shared memory exception, so the handler has
    // to dispose of it.
    throw new CNotSupportedException;
}
