/*
 * Provides the runtime class that lets CFax1DFormat objects be created dynamically.
 */
#include "Fax1DFormat.h"

IMPLEMENT_DYNCREATE(CFax1DFormat, CFaxFormat)
