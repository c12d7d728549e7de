/*
 * Defines the runtime class data of CPalette, derived from CGdiObject.
 */
#include "Gdi.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
