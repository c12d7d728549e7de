// An operation the user cancelled, or an error already shown to the user:
// callers report nothing more.
#pragma once

#include "Exception.h"

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException();
    explicit CUserException(BOOL bAutoDelete);
    ~CUserException() override;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) override;
};

[[noreturn]] void AfxThrowUserException();
