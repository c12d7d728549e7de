// A failure of an archive: a store on a loading archive or the other way
// round, data that ends early, or a damaged or hostile object record.
#pragma once

#include "Exception.h"
#include "String.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        generic = 1,
        readOnly = 2,     // written to an archive that loads
        endOfFile = 3,    // the data ends early
        writeOnly = 4,    // read from an archive that stores
        badIndex = 5,     // a reference to a number not yet read
        badClass = 6,     // a class not registered, or not the one asked for
        badSchema = 7,    // a stored schema other than the class's
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL);
    ~CArchiveException() override;

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
