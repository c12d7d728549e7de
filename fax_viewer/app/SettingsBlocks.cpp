/*
 * Clears the plain blocks with memset, which suits their integer and Windows structure fields;
 * strScanner and zoom are constructed normally.
 */
#include "SettingsBlocks.h"

#include <cstring>

ViewerSettings::ViewerSettings()
    : bAntiAlias(FALSE), nScannerResX(200), nScannerResY(200), bFastScreenUpdate(TRUE), zoom(0, 1),
      bThumbnails(FALSE)
{
    memset(&bars, 0, sizeof bars);
    memset(&annotation, 0, sizeof annotation);
    memset(&cleanup, 0, sizeof cleanup);
    memset(&ocr, 0, sizeof ocr);
    memset(&placement, 0, sizeof placement);
}
