// A zoom as the user reads and types it: a percentage with up to two
// decimals ("12.5%", "6.25%"), in the locale's decimal separator and the
// program's percent sign. The Zoom dialog and the view's zoom pane use it.
#pragma once

#include "Framework.h"
#include "ZoomRatio.h"

// Hundredths of a percent, truncated; whole tenths from 10 % up. 0/1 and
// any zoom below a hundredth of a percent give an empty text. At most 16
// characters.
CString FormatZoomText(const CZoomRatio& zoom, LPCTSTR lpszSeparator, LPCTSTR lpszPercent);

// Digits, optionally the separator and more digits, blanks, optionally the
// percent sign exactly; "12.5" gives 125/1000 and "50" 50/100. FALSE for
// anything else (out is then what was read so far).
BOOL ParseZoomText(LPCTSTR lpszText, LPCTSTR lpszSeparator, LPCTSTR lpszPercent, CZoomRatio& out);

// The zooms the Zoom dialog accepts: 1 % to 200 %.
BOOL IsZoomInDialogRange(const CZoomRatio& zoom);
