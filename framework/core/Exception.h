// The root of the exception family. Exceptions are thrown as heap pointers
// and caught as `catch (CException* e) { ...; e->Delete(); }`.
#pragma once

#include "Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    ~CException() override;

    // Frees the exception unless it is a shared one (the memory exception).
    void Delete();

    // The text that tells the user what went wrong; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);

    BOOL m_bAutoDelete;

protected:
    // Copies text into a caller's buffer of nMaxError characters.
    static BOOL CopyErrorMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError);
    // The same for a text with one %s that names the file.
    static BOOL CopyFileErrorMessage(LPCTSTR format, LPCTSTR lpszFileName, LPTSTR lpszError, UINT nMaxError,
                                     PUINT pnHelpContext);
};
