/*
 * Implements the root of the exceptions, with deletion governed by m_bAutoDelete and helpers that
 * cut a message to the caller's buffer.
 */
#include "Exception.h"

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)

CException::CException() : m_bAutoDelete(TRUE)
{
}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete)
{
}

CException::~CException() = default;

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

// The base class has no text, so it returns FALSE but still leaves an empty string and a zero help
// context.
BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

BOOL CException::CopyErrorMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError)
{
    if (lpszError == NULL || nMaxError == 0)
        return FALSE;
    std::strncpy(lpszError, text, nMaxError - 1);
    // strncpy adds no terminator when it cuts: with nMaxError 8, seven characters are kept and
    // this ends them.
    lpszError[nMaxError - 1] = '\0';
    return TRUE;
}

BOOL CException::CopyFileErrorMessage(LPCTSTR format, LPCTSTR lpszFileName, LPTSTR lpszError, UINT nMaxError,
                                      PUINT pnHelpContext)
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // A long file name is cut here, to 511 characters in all.
    char text[512];
    std::snprintf(text, sizeof text, format,
                  lpszFileName != NULL && *lpszFileName != '\0' ? lpszFileName : "an unnamed file");
    return CopyErrorMessage(text, lpszError, nMaxError);
}
