/*
 * Defines the run-time class through which MFC identifies and dynamically creates CFax2DFormat
 * objects.
 */
#include "Fax2DFormat.h"

IMPLEMENT_DYNCREATE(CFax2DFormat, CFaxFormat)
