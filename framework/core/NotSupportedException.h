// An operation that this kind of object does not offer (for example Duplicate on a memory file).
#pragma once

#include "Exception.h"

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException();
    explicit CNotSupportedException(BOOL bAutoDelete);
    ~CNotSupportedException() override;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) override;
};

[[noreturn]] void AfxThrowNotSupportedException();
