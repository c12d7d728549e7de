// A failure of an OLE operation, carrying its status code.
#pragma once

#include "Exception.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = 0);
    ~COleException() override;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) override;

    // The status code an exception carries: m_sc of an OLE exception, a
    // memory shortage as E_OUTOFMEMORY, anything else as E_UNEXPECTED.
    static SCODE Process(const CException* pAnyException);

    SCODE m_sc;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
