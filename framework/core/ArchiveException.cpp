/*
 * Turns an archive failure into a heap-allocated exception that keeps a cause and an archive name,
 * from which GetErrorMessage later builds the user's text.
 */
#include "ArchiveException.h"


IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

CArchiveException::~CArchiveException() = default;

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    // Indexed by cause, so the order must follow the enum from none to badSchema, and each text
    // takes one %s.
    static const char* const kTexts[] = {
        "No error occurred while reading or writing %s.",
        "An unexpected error occurred while reading or writing %s.",
        "An attempt was made to write to %s while it was being read.",
        "An unexpected end of file was encountered while reading %s.",
        "An attempt was made to read from %s while it was being written.",
        "%s has an invalid format.",
        "%s contains an unexpected object.",
        "%s contains an object of an incorrect version.",
    };
    // A cause outside the table, such as 9, gets the generic text instead of reading past the end.
    int cause = (m_cause >= 0 && m_cause <= badSchema) ? m_cause : generic;
    return CopyFileErrorMessage(kTexts[cause], m_strFileName, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
