/*
 * Provides the runtime class information that records CRgn as derived from CGdiObject.
 */
#include "Gdi.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
