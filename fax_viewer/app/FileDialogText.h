// The text rules of the document file dialog: patterns of the filter text,
// the extension a file type gives, the rewrite of a typed name when the type
// changes and the ".FAX" rule of saving.
#pragma once

#include "Framework.h"

// The pattern of file type `index` (0-based) in a filter text of
// description and pattern pairs, each ended by a NUL; NULL when the text is
// NULL. An index past the end gives the last pattern reached.
LPCTSTR FilterPatternAt(LPCTSTR lpszFilter, int index);
// "fax" for "*.fax"; the default when the pattern has no dot or a wild
// card after it.
LPCTSTR FilterPatternExtension(LPCTSTR lpszPattern, LPCTSTR lpszDefault);
// The typed name with its extension replaced by `extension`: SCAN.fax ->
// SCAN.bmp, NOEXT -> NOEXT.bmp, .fax -> *.bmp; an empty name stays empty.
// Names are held to the dialog's 260 characters.
CString RewriteTypedName(const CString& name, LPCTSTR lpszExtension);
// Whether a save of a fax-type document under this typed extension is
// refused: the type's extension is FAX and the typed one differs.
BOOL IsRefusedFaxName(BOOL bOpen, const CString& typedExtension, LPCTSTR lpszTypeExtension);
